#pragma once

#include "platform/BackendContext.h"
#include "platform/Network.h"

namespace platform {

// The network probe and downloads on libcurl.
class CurlNetwork : public Network {
public:
    explicit CurlNetwork(const BackendContext& context);

private:
    BackendContext context_;
};

} // namespace platform
