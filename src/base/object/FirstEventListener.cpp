#include "base/object/FirstEventListener.h"

#include <memory>
#include <string>
#include <utility>

void listenUntilFirst(FrameworkObject& target, const std::vector<std::string_view>& types,
                      std::function<void(std::string_view type, const DynValue& event)> onFirst) {
    using Added = std::vector<std::pair<std::string, FrameworkObject::ListenerId>>;
    auto added = std::make_shared<Added>();
    auto call = std::make_shared<decltype(onFirst)>(std::move(onFirst));
    // The listeners belong to the target, so the reference to it holds as long as they do.
    for (std::string_view type : types) {
        const FrameworkObject::ListenerId id = target.addListener(
            type, [&target, added, call, name = std::string(type)](const DynValue& event) {
                // Kept here: removing the listeners may drop this very closure.
                const auto keptCall = call;
                const std::string keptName = name;
                const Added keptAdded = *added;
                for (const auto& [addedType, addedId] : keptAdded) {
                    target.removeListener(addedType, addedId);
                }
                (*keptCall)(keptName, event);
            });
        added->emplace_back(type, id);
    }
}
