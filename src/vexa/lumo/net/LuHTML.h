#pragma once

#include "base/object/DynValue.h"
#include "platform/Storage.h"

#include <string>
#include <utility>
#include <vector>

// Share variables: small named values kept in the device's local storage and written through at
// once, with the list of every name written. Each variable `id` lives in the storage area `id`
// under the key `id`; the key list in the area and key KEY_LIST. Beside them, the operations a
// hosting web page would serve; on the desktop there is none, so they open no script and read
// no page.
class LuHTML {
public:
    static constexpr const char* KEY_LIST = "LuHTML_listShareVar";
    // The page openUrl opens when given no path: a setting of the deployment.
    static inline std::string urlDefault = "https://www.wikipedia.org";

    // The value stored for `id`; null when nothing (or null) is stored.
    static DynValue getShareVar(const std::string& id);
    // Lists `id`, then stores `value` and flushes it. A value the storage cannot keep (a
    // function, an object, ...) is refused with a report before anything is written.
    static void setShareVar(const std::string& id, const DynValue& value);
    // Lists each name, then stores every value and writes them to the device in one step, so
    // that it holds all of them or none, whatever another instance wrote in between. One value
    // the storage cannot keep refuses them all. The entries `alongside` (rows of other areas) go
    // to the device in the same step.
    static void setShareVars(const std::vector<std::pair<std::string, DynValue>>& variables,
                             const std::vector<platform::Storage::Entry>& alongside = {});
    // The stored key list (a new empty list when none is stored); it becomes the current list.
    static DynValue listShareVar();
    // Appends `key` to the current key list unless it holds it, stores and flushes the list.
    static DynValue addListShareVar(const std::string& key);
    // Sets every listed variable to null, then stores an empty key list.
    static void removeAllShareVar();

    // No hosting page passes start-up parameters here: always undefined.
    static DynValue getHostVar(const std::string& id, const DynValue& stage = {});
    // Opens `path` in the system's browser; with `absolute`, "http://" goes in front of a path
    // that holds no "http://" and does not begin with "https://". The window `mode` has no
    // meaning outside a page. Only http and https addresses reach the system.
    static void openUrl(const DynValue& path = {}, const std::string& mode = "_blank",
                        bool absolute = true);
    // Runs the script joined from `parts` through `target`, an object offering "loadURL"; there
    // is no hosting page to navigate, so any other target is reported and nothing is opened.
    static void sendToJS(const DynValue& target = "navigate", const dyn::List& parts = {});
    // Cross-domain grants and keyboard focus belong to a hosting page: nothing to do here.
    static void allowDomain(const dyn::List& domains = {});
    static void applyFocus(const std::string& id);

    // Forgets the current key list (Core::reset).
    static void reset();
};
