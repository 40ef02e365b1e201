/*
 * Runs one play of a sound: start listens for the runtime's end, and ended either starts again for
 * a repetition or plays the next chained sound and cleans up. A stop cleans up at once, or hands
 * the channel to LuAudio to fade out. The options are used up on the way, as loops count down and
 * the chain shortens.
 */
#include "vexa/lumo/media/object/LuSoundChannel.h"

#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/object/LuSound.h"
#include "vexa/lumo/media/object/LuSoundGroup.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

#include <climits>
#include <cmath>

namespace {

// Starts at 1, as 0 in `listening_` means no listener.
std::uint64_t nextListener = 1;

double positionOf(const DynValue& options) {
    const double position = options.get("position").toNumber();
    return std::isfinite(position) && position > 0 ? position : 0;
}

int repeatsOf(const DynValue& options) {
    const double repeats = std::floor(options.get("loopReal").toNumber());
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(repeats > 0)) {
        return 0;
    }
    // Converting a double beyond the range of int is undefined, so larger counts and infinity
    // become INT_MAX.
    return repeats >= INT_MAX ? INT_MAX : static_cast<int>(repeats);
}

// Counts one repetition off `loop` ("inf" repeats without end); false when none is left.
bool takeRepetition(const DynValue& options) {
    const DynValue& loop = options.get("loop");
    if (loop.isText() && loop.textValue() == "inf") {
        return true;
    }
    const double left = loop.toNumber();
    if (!(left > 0)) {
        return false;
    }
    // Written back to the options so the count survives restarts: `loop` 2 allows two repetitions,
    // leaving 1, then 0.
    options.asBag().set("loop", left - 1);
    return true;
}

void callIfAllowed(const DynValue& options, std::string_view call) {
    if (options.get("hasCall").truthy()) {
        LuFunction::directCall(options.get(call));
    }
}

} // namespace

LuSoundChannel::LuSoundChannel(std::string id, std::shared_ptr<LuSound> sound, DynValue value,
                               DynValue param)
    : id_(std::move(id)), sound_(std::move(sound)), value_(std::move(value)),
      param_(std::move(param)) {}

double LuSoundChannel::volume() const {
    return LuSoundLevel::volumeOf(value_);
}

void LuSoundChannel::setVolume(double volume) {
    value_.asBag().set("volume", LuSoundLevel::volume(volume));
}

double LuSoundChannel::effectiveVolume() const {
    // volumeReal is already a fraction, so only the channel's percentage is divided: 0.2 with a
    // channel at 50 gives 0.1.
    return sound_->volumeReal() * volume() / LuSoundLevel::FULL;
}

double LuSoundChannel::applyVolume() {
    const double effective = effectiveVolume();
    if (channel_) {
        channel_->setVolume(effective);
    }
    return effective * LuSoundLevel::FULL;
}

bool LuSoundChannel::start() {
    const std::shared_ptr<platform::Sound>& sound = sound_->pro().sound();
    if (!sound) {
        return false;
    }
    const std::uint64_t listener = nextListener++;
    // Set before play, so the number is in place whenever the callback runs.
    listening_ = listener;
    const std::weak_ptr<LuSoundChannel> self = weak_from_this();
    channel_ =
        sound->play(positionOf(param_), repeatsOf(param_), effectiveVolume(), [self, listener] {
            const std::shared_ptr<LuSoundChannel> channel = self.lock();
            if (channel && channel->listening_ == listener) {
                // Cleared before ended, which may start a repetition and set a new number.
                channel->listening_ = 0;
                channel->ended();
            }
        });
    if (!channel_) {
        listening_ = 0;
    }
    return channel_ != nullptr;
}

void LuSoundChannel::ended() {
    const std::shared_ptr<LuSoundChannel> self = shared_from_this();
    // A repetition for which the runtime gives no channel falls through to the normal end.
    if (takeRepetition(param_) && start()) {
        callIfAllowed(param_, "callLoop");
        return;
    }
    // Set before the chained play and the end call, so a stop made from either returns at once.
    finished_ = true;
    const DynValue& chain = param_.get("amalgam");
    if (chain.isList() && !chain.asList().empty()) {
        dyn::List& entries = chain.asList();
        // Copied, since the erase below would leave a reference to the front entry dangling.
        const DynValue next = entries.front();
        entries.erase(entries.begin());
        DynValue nextParam = DynValue::bag();
        if (next.get("param").isBag()) {
            // Copies the entries into a new bag, so setting `amalgam` does not alter the chain
            // entry's own options.
            nextParam.asBag() = next.get("param").asBag();
        }
        // The remaining chain travels with the next sound: with B and C queued, B plays with C as
        // its chain.
        nextParam.asBag().set("amalgam", DynValue::list(entries));
        const DynValue group = next.get("group");
        LuAudio::play(next.get("name").text(),
                      group.isNullish() ? sound_->info().group()->info().name() : group.text(),
                      next.get("value"), nextParam);
    }
    callIfAllowed(param_, "callEnd");
    clean();
}

void LuSoundChannel::stop(bool hasCall, bool isForced) {
    if (finished_) {
        return;
    }
    const std::shared_ptr<LuSoundChannel> self = shared_from_this();
    if (!isForced && LuSoundLevel::fadeFrames(param_, "fadeOut") > 0) {
        // A second unforced stop during the fade-out does not enter it again.
        if (active) {
            active = false;
            LuAudio::enterFadeOut(*this);
            if (!hasCall) {
                // Kept in the options, so later calls made through callIfAllowed, `callLoop` and
                // `callEnd` included, stay silent.
                param_.asBag().set("hasCall", false);
            }
        }
    } else {
        // Both are set before the runtime stop and the stop call, so a nested stop does nothing
        // and a late end callback is ignored.
        finished_ = true;
        listening_ = 0;
        if (channel_) {
            channel_->stop();
        }
        if (hasCall) {
            callIfAllowed(param_, "callStop");
        }
        clean();
    }
    LuAudio::leaveFadeIn(*this);
    open = true;
}

void LuSoundChannel::clean() {
    const std::shared_ptr<LuSoundChannel> self = shared_from_this();
    LuAudio::leaveFadeOut(*this);
    LuAudio::leaveFadeIn(*this);
    LuSoundPro& pro = sound_->pro();
    // Checks that the id still maps to this channel, so a repeated clean neither removes another
    // channel nor lowers `number` twice.
    if (pro.getChannel(id_) == self) {
        pro.setChannel(id_, nullptr);
        --sound_->info().number;
    }
}
