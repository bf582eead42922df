#pragma once

#include "catalogue/CatalogueSink.h"
#include "catalogue/LayoutViews.h"

namespace corvane {

// Take what the catalogue and layout loaders report and show nothing: for reading the shipped
// files where no window shows them (tools and tests).
class QuietCatalogueSink : public CatalogueSink {
public:
    void AddDevice(const tarn::CString&, int, int, int, bool) override {}
    void AddModel(int, int, const tarn::CString&, int, int, const tarn::CString&) override {}
    void SetVersionText(const tarn::CString&) override {}
    void SetCopyrightText(const tarn::CString&) override {}
};

// A layout load with no page to configure and no database to switch.
class QuietLayoutSinks : public QuietCatalogueSink, public LayoutPageView, public LayoutStore {
public:
    void SetTabItemVisible(int, bool) override {}
    void SetSliderMaximum(int, int) override {}
    void ShowFirmwareButton(bool) override {}
    bool IsOpen() override { return false; }
    void Close() override {}
    bool OpenForDevice(const tarn::CString&) override { return true; }
    void SetDeviceType(int) override {}
};

} // namespace corvane
