#include "platform/curl/CurlNetwork.h"

namespace platform {

CurlNetwork::CurlNetwork(const BackendContext& context) : context_(context) {}

} // namespace platform
