#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// A hidraw node of one of our keyboards that exists but that this user may not open: without
// the udev rule the nodes are root's alone, and a scan would only say the keyboard is absent.
struct ClosedHidNode {
    std::string node;  // /dev/hidraw3
    uint16_t vid = 0;
    uint16_t pid = 0;
};

class ClosedHidNodes {
public:
    // Answers errno of opening the node for reading and writing, 0 when it opened.
    using OpenCheck = std::function<int(const std::string& node)>;

    explicit ClosedHidNodes(std::filesystem::path sysRoot = "/sys", std::filesystem::path devRoot = "/dev",
                            OpenCheck check = {});

    // The nodes of the given vendor and product ids refused for lack of permission, by name.
    std::vector<ClosedHidNode> Find(const std::vector<std::pair<uint16_t, uint16_t>>& ids) const;

    // One line naming the node and how to open it up.
    static std::string Explain(const ClosedHidNode& node);

private:
    std::filesystem::path m_sysRoot;
    std::filesystem::path m_devRoot;
    OpenCheck m_check;
};

} // namespace corvane
