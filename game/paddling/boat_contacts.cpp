// The boat's contacts, hits and rescue offer live here.
#include "game/paddling/boat.h"

namespace rp {

void boat::getrewardbtn() {}

}  // namespace rp
