#include "platform/forms/colors.h"

#include <QGuiApplication>
#include <array>

namespace platform {

namespace {
constexpr QPalette::ColorGroup A = QPalette::Active;

// Indexed by the system colour number (scroll bar 0 ... tooltip background 24).
constexpr std::array<PaletteSlot, 25> kSystemSlots = {{
    {A, QPalette::Mid},                    // 0 scroll bar
    {A, QPalette::Dark},                   // 1 desktop
    {A, QPalette::Highlight},              // 2 active caption
    {A, QPalette::Mid},                    // 3 inactive caption
    {A, QPalette::Window},                 // 4 menu
    {A, QPalette::Base},                   // 5 window
    {A, QPalette::Shadow},                 // 6 window frame
    {A, QPalette::WindowText},             // 7 menu text
    {A, QPalette::Text},                   // 8 window text
    {A, QPalette::HighlightedText},        // 9 caption text
    {A, QPalette::Window},                 // 10 active border
    {A, QPalette::Window},                 // 11 inactive border
    {A, QPalette::Dark},                   // 12 application workspace
    {A, QPalette::Highlight},              // 13 highlight
    {A, QPalette::HighlightedText},        // 14 highlighted text
    {A, QPalette::Button},                 // 15 button face
    {A, QPalette::Dark},                   // 16 button shadow
    {QPalette::Disabled, QPalette::Text},  // 17 grey text
    {A, QPalette::ButtonText},             // 18 button text
    {A, QPalette::WindowText},             // 19 inactive caption text
    {A, QPalette::Light},                  // 20 button highlight
    {A, QPalette::Shadow},                 // 21 3-D dark shadow
    {A, QPalette::Midlight},               // 22 3-D light
    {A, QPalette::ToolTipText},            // 23 tooltip text
    {A, QPalette::ToolTipBase},            // 24 tooltip background
}};
}  // namespace

bool IsSystemColor(Long value) {
  return (static_cast<std::uint32_t>(value) & 0xFF000000u) == 0x80000000u;
}

PaletteSlot SystemColorSlot(Long value) {
  const auto index = static_cast<std::uint32_t>(value) & 0x00FFFFFFu;
  if (index < kSystemSlots.size()) return kSystemSlots[index];
  return {A, QPalette::Window};
}

QColor ResolveColor(Long value, const QPalette& palette) {
  if (IsSystemColor(value)) {
    const PaletteSlot slot = SystemColorSlot(value);
    return palette.color(slot.group, slot.role);
  }
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

QColor BgrToColor(Long bgr) { return ResolveColor(bgr, QGuiApplication::palette()); }

Long ColorToBgr(const QColor& color) {
  const QColor c = color.toRgb();
  return static_cast<Long>(static_cast<std::uint32_t>(c.red()) |
                           (static_cast<std::uint32_t>(c.green()) << 8) |
                           (static_cast<std::uint32_t>(c.blue()) << 16));
}

}  // namespace platform
