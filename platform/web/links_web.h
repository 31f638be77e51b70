#pragma once
// Store pages opened by the browser.
#include <memory>
#include <string>

#include "platform/links.h"

namespace ne::web {
// http:// or https:// and nothing a browser would read differently (spaces,
// control characters).
bool is_web_address(const std::string& url);
std::unique_ptr<LinkOpener> make_web_link_opener();
}  // namespace ne::web
