#pragma once

#include "vexa/lumo/core/object/DynValue.h"

// The connectivity monitor: reports every change of the network status to one call.
class PlaInternetSupport {
public:
    static void define(const DynValue& call);
    static const DynValue& call() { return call_; }

private:
    static inline DynValue call_;
};
