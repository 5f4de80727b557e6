#pragma once
// Share links carry the share text and the store address in their query. Both hold spaces,
// "&", "?" and non-ASCII letters that would cut the link short or change its meaning, so every
// query value is percent-encoded.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rp {

// Keeps the unreserved characters (letters, digits, "-", ".", "_", "~") and writes every other
// byte as %XX, UTF-8 text byte by byte; a space becomes "%20".
std::string percentEncode(std::string_view value);

// `page` followed by "?" (or "&" when it already has a query) and key=value pairs joined by "&",
// each value percent-encoded, ahead of the page's "#fragment" if it has one. Keys are the page's
// own parameter names and are kept as they are.
std::string withQuery(std::string_view page,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> params);

}  // namespace rp
