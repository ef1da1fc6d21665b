// The editor's windows by kind and the numbered requests the window manager
// applies to one of them.
#pragma once

enum class WindowKind {
    Main,
    Coverage,
    Color,
    Angle,
    Size,
    Opacity,
    CenterPoint,
    LargePreview,
};

// The five panels, in the order "all panels" requests visit them.
constexpr WindowKind kPanelKinds[] = {WindowKind::Coverage, WindowKind::Color, WindowKind::Angle, WindowKind::Size,
                                      WindowKind::Opacity};

enum WindowRequest : int {
    kRequestOpen = 0,
    kRequestClose = 1,
    kRequestHide = 2,
    kRequestShow = 3,
    kRequestBringForward = 4,
    kRequestEnable = 5,
    kRequestDisable = 6,
    kRequestRefreshIllustration = 7,
    kRequestPressPreview = 8,  // main window only
    kRequestPressApply = 9,
    kRequestPressCancel = 10,
};
