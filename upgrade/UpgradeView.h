#pragma once

namespace corvane {

// The settings page's two update buttons and the message box they ask with.
class UpgradeView {
public:
    static constexpr int ProgramButton = 241;
    static constexpr int FirmwareButton = 242;
    // Message box types: OK only, and yes with no.
    static constexpr int MessageOk = 0;
    static constexpr int MessageYesNo = 4;
    // What the message box answers for "no", or for closing it any other way.
    static constexpr int AnswerNo = 2;

    virtual ~UpgradeView() = default;
    // 1 marks the button as having an update.
    virtual void SetUpgradeStatus(int control, int status) = 0;
    // The numbered texts of the language file; answers 1 for the first button, 2 otherwise.
    virtual int ShowMessage(int text, int title, int type) = 0;
};

} // namespace corvane
