#pragma once
// The browser's ready states; the failure codes of a navigation are in inet_errors.h.
#include "platform/inet/inet_errors.h"
#include "platform/system/types.h"

namespace platform {

// WebBrowser::ReadyState() and HtmlDocument::ReadyState().
inline constexpr Long READYSTATE_UNINITIALIZED = 0;
inline constexpr Long READYSTATE_LOADING = 1;
inline constexpr Long READYSTATE_LOADED = 2;
inline constexpr Long READYSTATE_INTERACTIVE = 3;
inline constexpr Long READYSTATE_COMPLETE = 4;

}  // namespace platform
