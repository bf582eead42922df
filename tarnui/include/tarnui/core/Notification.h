#pragma once

// The codes a control sends its owner with its id (MObject::OnMessage).
namespace TarnUI::Notify {

inline constexpr unsigned Press = 1;
inline constexpr unsigned Click = 2; // a click, or a change of the control's value
inline constexpr unsigned DoubleClick = 3;
inline constexpr unsigned RightRelease = 5;
inline constexpr unsigned CheckByKey = 7;
inline constexpr unsigned Position = 8;
inline constexpr unsigned IconPress = 9;
inline constexpr unsigned KeyPress = 14;
inline constexpr unsigned FrameSelectionEnd = 24;
inline constexpr unsigned TextChanged = 26;
inline constexpr unsigned ColourChosen = 27;
inline constexpr unsigned SpinValue = 28;
inline constexpr unsigned EditEnded = 29;
inline constexpr unsigned EditStarted = 30;
inline constexpr unsigned IconRelease = 31;

} // namespace TarnUI::Notify
