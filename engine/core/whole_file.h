#pragma once
// Writing a whole file so that nobody ever sees half of it: the bytes go to a temporary file
// beside it, which is renamed over the name only once everything is written and flushed. A full
// disk or a size limit leaves the old file (or none) and an error, never a truncated one.
// A name that is not a plain file (a device such as /dev/stdout, a pipe) is written in place,
// since a rename would replace the device itself.
#include <string>
#include <string_view>

namespace rp {

// False with `error` naming the file and the reason.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace rp
