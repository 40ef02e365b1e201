/*
 * Loads and plays sounds through the SDL backend with the test itself as its main loop. A created
 * sound is loaded on a worker, and what it has to report waits in a queue until settle() runs it,
 * so a test sees nothing of a load before that call. LoadReports gathers the reports of one load.
 * The backend is made by the first audio() call, so options and environment variables have to be
 * set before it. Ends of heard sounds come in real time from the mixer and are polled for, while
 * ends of unheard ones follow the clock that advance() sets.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SdlSoundChannels.h"
#include "support/EnvironmentScope.h"
#include "support/NonFiles.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

using platform::SoundLoadCalls;

// What one sound reported while it loaded.
struct LoadReports {
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    std::vector<std::string> errors;

    // Both callbacks keep a pointer to this object, so it has to stay where it is until settle()
    // has run the load's reports.
    SoundLoadCalls calls() {
        return {
            [this](std::size_t loaded, std::size_t total) { progress.emplace_back(loaded, total); },
            [this](std::string message) { errors.push_back(std::move(message)); }};
    }
    // True only when no error came and the last progress report had loaded equal to total. A load
    // that reported nothing at all counts as not loaded, which also makes progress.back() valid
    // for a caller that has checked this.
    bool loaded() const {
        return errors.empty() && !progress.empty() &&
               progress.back().first == progress.back().second;
    }
};

// The SDL backend on its own: the queue it hands results to is run by the test. The tests run
// with the dummy audio driver.
class SdlAudioTest : public testing::Test {
protected:
    explicit SdlAudioTest(bool mute = false) {
        options.dataRoot = ZIBBO_ASSETS_DIR;
        options.mute = mute;
    }

    // Made on first use, not in the constructor: a test can still change options.dataRoot or
    // SDL_AUDIODRIVER in its first lines and have the backend start with them.
    platform::SdlAudio& audio() {
        if (!audio_) {
            audio_ = std::make_unique<platform::SdlAudio>(
                platform::BackendContext{options, queue, workers, [this](std::string_view line) {
                                             // Copied into a string, since a view says nothing
                                             // about how long the text behind it lives.
                                             log.emplace_back(line);
                                         }});
        }
        return *audio_;
    }
    // Runs what the backend handed over, once its worker is idle.
    void settle() {
        // The wait comes first: tasks a worker is still about to queue would otherwise be missed
        // by takeAll(), and the test would look at half a load.
        workers.waitIdle();
        for (platform::TaskQueue::Task& task : queue.takeAll()) {
            task();
        }
    }
    std::shared_ptr<platform::Sound> loadedSound(const std::string& path, LoadReports& reports) {
        std::shared_ptr<platform::Sound> sound = audio().createSound(path, reports.calls());
        settle();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns one. The test goes on with the sound even after a failed load.
        EXPECT_TRUE(reports.loaded()) << path;
        return sound;
    }

    platform::ProgramOptions options;
    platform::TaskQueue queue;
    platform::WorkerGroup workers;
    std::vector<std::string> log;

private:
    // Declared last and so destroyed first, while the options, queue, workers and log it was given
    // are still there.
    std::unique_ptr<platform::SdlAudio> audio_;
};

class MutedSdlAudioTest : public SdlAudioTest {
protected:
    // TEST_F makes its fixture without arguments, so the muted variant needs a class of its own to
    // pass the flag.
    MutedSdlAudioTest() : SdlAudioTest(true) {}
};

TEST_F(SdlAudioTest, DecodesTheFourSoundsOfTheDataSetToTheirLengths) {
    // The lengths the sound tool gave them, in milliseconds: the decoder drops the encoder's
    // delay and padding that the files' headers name.
    const std::vector<std::pair<std::string, double>> sounds{
        {"click", 190}, {"clickMedia", 360}, {"roll", 1126.6}, {"rollMedia", 573.3}};
    for (const auto& [name, length] : sounds) {
        const std::string path = "ZZZ/audio/sound/" + name + ".mp3";
        LoadReports reports;
        const std::shared_ptr<platform::Sound> sound = audio().createSound(path, reports.calls());
        // Read before settle() has run the queue, so the length has to be 0 whether or not the
        // worker is already through with the file.
        EXPECT_EQ(sound->durationMs(), 0) << "nothing before the load";
        settle();
        // Stops the test on a failure, since the lines below read progress.back(), which needs at
        // least one report.
        ASSERT_TRUE(reports.loaded()) << path << testing::PrintToString(reports.errors);
        const std::size_t size = fs::file_size(fs::path(ZIBBO_ASSETS_DIR) / path);
        EXPECT_EQ(reports.progress.back().second, size);
        for (const auto& [loaded, total] : reports.progress) {
            EXPECT_EQ(total, size);
            EXPECT_LE(loaded, total);
        }
        // The tolerance is far below what undropped padding would add: 576 frames at 44,100 Hz,
        // for example, are about 13 ms.
        EXPECT_NEAR(sound->durationMs(), length, 0.1) << name;
    }
}

TEST_F(SdlAudioTest, ABigFileReportsItsProgressChunkByChunk) {
    LoadReports reports;
    loadedSound("ZZZ/audio/sound/roll.mp3", reports);
    // With a single report the loop below would compare nothing and pass, so at least two are
    // required first. The strict comparison then also rules out a report that repeats the one
    // before it.
    ASSERT_GT(reports.progress.size(), 1u);
    for (std::size_t index = 1; index < reports.progress.size(); ++index) {
        EXPECT_LT(reports.progress[index - 1].first, reports.progress[index].first);
    }
}

TEST_F(SdlAudioTest, FilesThatAreNoSoundFailWithOneErrorAndNoCompleteReport) {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const fs::path root = fs::temp_directory_path() / ("zibbo-audio-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(root / "empty.mp3");
    std::ofstream(root / "text.mp3") << "<not a sound at all>";
    {
        std::ifstream source(fs::path(ZIBBO_ASSETS_DIR) / "ZZZ/audio/sound/roll.mp3",
                             std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(source), {});
        // The first 40 bytes of a real sound: it starts as a proper file does but breaks off long
        // before the sound is complete.
        std::ofstream(root / "header.mp3", std::ios::binary) << bytes.substr(0, 40);
    }
    // Has to come before the loop, whose first audio() call makes the backend.
    options.dataRoot = root.string();
    // In turn: no file, no bytes, bytes of another kind, a sound cut short, and a path that leads
    // out of the data root. Each must give exactly one error, whatever the stage at which it
    // fails.
    for (const char* name : {"missing.mp3", "empty.mp3", "text.mp3", "header.mp3", "../x.mp3"}) {
        LoadReports reports;
        const auto sound = audio().createSound(name, reports.calls());
        settle();
        EXPECT_EQ(reports.errors.size(), 1u) << name;
        EXPECT_FALSE(reports.loaded()) << name;
        // The sound object exists even though its load failed, so a caller may still ask it to
        // play and has to be ready for a null channel.
        EXPECT_EQ(sound->play(0, 0, 1, [] {}), nullptr) << name;
    }
    fs::remove_all(root);
}

TEST_F(SdlAudioTest, WhatIsNoFileFailsAtOnceSayingWhatItIs) {
    const fs::path root =
        fs::temp_directory_path() / ("zibbo-audio-non-files-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left. Removing a directory that
    // does not exist is no error.
    fs::remove_all(root);
    options.dataRoot = root.string();
    for (const NonFile& made : makeNonFiles(root)) {
        LoadReports reports;
        const auto sound = audio().createSound(made.name, reports.calls());
        settle();
        // Comparing the whole list checks the text and also that there is one error and no more.
        EXPECT_EQ(reports.errors,
                  std::vector<std::string>{"cannot load the sound '" + made.name +
                                           "': cannot open the file: " + made.reason});
    }
    fs::remove_all(root);
}

// A WAV file of `frames` frames of 8-bit mono at 22,050 Hz.
std::string wavFile(std::uint32_t frames) {
    // Writes the lowest byte first, as WAV files need, whatever the byte order of the machine:
    // 22050 is 0x5622, so word(22050, 4) gives the bytes 22 56 00 00.
    auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int index = 0; index < bytes; ++index) {
            out.push_back(static_cast<char>(value >> (8 * index) & 0xFF));
        }
        return out;
    };
    // Uncompressed samples, one channel, the rate, the bytes per second, the bytes per frame and
    // the bits per sample. One frame is one byte here, so the rate and the bytes per second are
    // the same number. The fields add up to the 16 bytes that the chunk header states.
    const std::string format =
        word(1, 2) + word(1, 2) + word(22050, 4) + word(22050, 4) + word(1, 2) + word(8, 2);
    // Samples of 8 bits are unsigned with silence at 0x80, so 0xC0 is a constant level away from
    // silence.
    const std::string data(frames, static_cast<char>(0xC0));
    // The first size counts everything after itself: "WAVE", the format chunk's header and body,
    // the data chunk's header and the samples. For 11,025 frames that is 4 + 8 + 16 + 8 + 11025 =
    // 11061.
    return "RIFF" + word(4 + 8 + 16 + 8 + frames, 4) + "WAVE" + "fmt " + word(16, 4) + format +
           "data" + word(frames, 4) + data;
}

TEST_F(SdlAudioTest, AWavFileIsDecodedAtTheMixersRateToItsLength) {
    const fs::path root = fs::temp_directory_path() / ("zibbo-wav-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "beep.wav", std::ios::binary) << wavFile(11025);
    options.dataRoot = root.string();
    LoadReports reports;
    const auto sound = loadedSound("beep.wav", reports);
    // 11,025 frames at 22,050 a second are half a second. A decoder that took them for frames at
    // another rate would miss this length: at 44,100 it would be 250 ms.
    EXPECT_NEAR(sound->durationMs(), 500, 0.1);
    fs::remove_all(root);
}

TEST_F(SdlAudioTest, AForgottenSoundReportsNothing) {
    LoadReports reports;
    // Drops the only reference the test holds, in the same statement that starts the load. The
    // worker may be busy with the file by then, so settle() still has to run before the lists are
    // checked.
    audio().createSound("ZZZ/audio/sound/roll.mp3", reports.calls()).reset();
    settle();
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(SdlAudioTest, PlaysOnMoreChannelsThanTheMixerStartsWithAndReportsARealEnd) {
    // Set before the first audio() call. SDL's dummy driver takes the mixed sound and plays it
    // nowhere, so the test needs no sound card.
    const EnvironmentScope mixedIntoNothing("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(audio().audible()) << testing::PrintToString(log);
    LoadReports reports;
    const auto sound = loadedSound("ZZZ/audio/sound/roll.mp3", reports);
    std::vector<std::shared_ptr<platform::SoundChannel>> channels;
    for (int index = 0; index < 40; ++index) {
        // The arguments are the offset in milliseconds, the repeats after the first playing, the
        // volume and what to call at the end. The channels are kept so that all 40 are in use at
        // once.
        channels.push_back(sound->play(0, 0, 0.5, [] {}));
        ASSERT_TRUE(channels.back()) << index;
    }
    for (const auto& channel : channels) {
        channel->stop();
    }
    int ends = 0;
    // 10 ms before the end of the click: the mixer's own end, posted from its thread.
    LoadReports clickReports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", clickReports);
    // The returned channel is only checked and then let go, and the end must be reported all the
    // same.
    ASSERT_TRUE(click->play(click->durationMs() - 10, 0, 1, [&] { ++ends; }));
    // The mixer works in real time, so the test has to wait. It leaves the loop at the first end
    // and gives up after five seconds, so a lost end fails the check below and does not hang the
    // run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        settle();
    }
    EXPECT_EQ(ends, 1);
    // Leaves time for a second report of the same end, which must not come.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settle();
    EXPECT_EQ(ends, 1) << "stopped channels report no end";
}

TEST_F(SdlAudioTest, TheDeviceRunsFromTheFirstSoundHeardToTheEndOfTheLast) {
    const EnvironmentScope mixedIntoNothing("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(audio().audible());
    EXPECT_FALSE(audio().deviceRunning()) << "at rest from the start";
    LoadReports reports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", reports);
    EXPECT_FALSE(audio().deviceRunning()) << "a loaded sound is not a playing";

    const auto first = click->play(0, 0, 1, [] {});
    ASSERT_TRUE(first);
    EXPECT_TRUE(audio().deviceRunning()) << "started in the call that plays";
    // Three repeats make four playings of 190 ms, about 760 ms in all, so this one is still going
    // when the first is stopped.
    const auto second = click->play(0, 3, 1, [] {});
    first->stop();
    EXPECT_TRUE(audio().deviceRunning()) << "one channel still heard";
    second->stop();
    EXPECT_FALSE(audio().deviceRunning()) << "the last channel stopped";

    // 10 ms before the end: the device rests once the mixer's own end is handed over.
    int ends = 0;
    ASSERT_TRUE(click->play(click->durationMs() - 10, 0, 1, [&] { ++ends; }));
    EXPECT_TRUE(audio().deviceRunning());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        settle();
    }
    // The checks after this one mean something only once the end has been handed over, so the test
    // stops here without it.
    ASSERT_EQ(ends, 1);
    EXPECT_FALSE(audio().deviceRunning());
    ASSERT_TRUE(click->play(0, 0, 1, [] {})) << "and starts again for the next sound";
    EXPECT_TRUE(audio().deviceRunning());
}

TEST_F(SdlAudioTest, WithoutADeviceSoundsAreDecodedAndTimedAsWhenMuted) {
    // SDL has no driver of this name, so opening the device fails on a machine with a sound card
    // too.
    const EnvironmentScope noDevice("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_TRUE(audio().audible()) << "no device is asked before a sound is heard";
    LoadReports reports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", reports);
    EXPECT_NEAR(click->durationMs(), 190, 0.1);
    int ends = 0;
    // This call is the first to ask for the device. It fails to get one and still returns a
    // channel, which is then timed and not heard.
    ASSERT_TRUE(click->play(0, 0, 1, [&] { ++ends; }));
    EXPECT_FALSE(audio().audible());
    // One line for the missing device, then one for the playing that is not heard.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].starts_with("zibbo: no audio device (")) << log[0];
    EXPECT_TRUE(log[1].ends_with("(not heard)")) << log[1];
    EXPECT_FALSE(audio().deviceOpen()) << "a timed sound leaves the device closed";
    // No mixer runs here, so the end depends on the clock alone: started at 0, the click of 190 ms
    // is over at 190.
    audio().advance(190);
    settle();
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(click->play(0, 0, 1, [] {}));
    // The second playing adds only its own line. Another attempt at the device would have added a
    // second line about the failure.
    EXPECT_EQ(log.size(), 3u) << "the device is asked once";
}

TEST_F(SdlAudioTest, TheDeviceOpensAtTheFirstSoundHeardAndClosesAfterAWhileOfSilence) {
    const EnvironmentScope mixedIntoNothing("SDL_AUDIODRIVER", "dummy");
    LoadReports reports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", reports);
    EXPECT_FALSE(audio().deviceOpen()) << "a loaded sound opens nothing";
    audio().advance(1000);
    const auto first = click->play(0, 0, 1, [] {});
    ASSERT_TRUE(first);
    EXPECT_TRUE(audio().deviceOpen());
    constexpr double SILENCE = platform::SdlSoundChannels::CLOSING_SILENCE_MS;
    // Twice the closing time passes since the sound started. settle() is not called between the
    // play and the stop, so an end that the mixer posts meanwhile is not handed over, and the
    // sound counts as playing.
    audio().advance(1000 + 2 * SILENCE);
    EXPECT_TRUE(audio().deviceOpen()) << "a sound still plays";
    // Sets the clock just before the stop, so the silence is counted from 2000: the device is
    // still open at 2000 + SILENCE - 1 and closed one millisecond later.
    audio().advance(2000);
    first->stop();
    audio().advance(2000 + SILENCE - 1);
    EXPECT_TRUE(audio().deviceOpen()) << "silent for not quite long enough";
    audio().advance(2000 + SILENCE);
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_FALSE(audio().deviceRunning());

    int ends = 0;
    ASSERT_TRUE(click->play(click->durationMs() - 10, 0, 1, [&] { ++ends; }));
    EXPECT_TRUE(audio().deviceRunning()) << "opened again for the next sound";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        settle();
    }
    EXPECT_EQ(ends, 1) << "and mixes";
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

TEST_F(MutedSdlAudioTest, NoDeviceIsOpenedForSoundsNotHeard) {
    // With this driver a device could be opened, so one that stays closed is the doing of the mute
    // option.
    const EnvironmentScope mixedIntoNothing("SDL_AUDIODRIVER", "dummy");
    LoadReports reports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", reports);
    ASSERT_TRUE(click->play(0, 3, 1, [] {}));
    EXPECT_FALSE(audio().deviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nor SDL's audio started";
}

TEST_F(MutedSdlAudioTest, ChannelsEndAfterTheirDurationFromTheOffsetOnTheRuntimeClock) {
    EXPECT_FALSE(audio().audible());
    EXPECT_TRUE(log.empty()) << "muted on purpose: nothing to say";
    LoadReports reports;
    const auto click = loadedSound("ZZZ/audio/sound/click.mp3", reports);
    const double length = click->durationMs();
    std::vector<std::string> ends;
    audio().advance(1000);
    // From 150 of 190 ms with one repeat. The repeat starts at the offset again, so the playing
    // lasts 2 x 40 = 80 ms and ends at 1080. A repeat of the whole sound would last until 1230.
    ASSERT_TRUE(click->play(length - 40, 1, 1, [&] { ends.push_back("twice"); }));
    ASSERT_TRUE(click->play(length + 500, 0, 1, [&] { ends.push_back("beyond"); }));
    const auto stopped = click->play(0, 0, 1, [&] { ends.push_back("stopped"); });
    stopped->setVolume(0.3);
    // Stopped before the clock moves on: "stopped" must not appear among the ends, not even after
    // the jump to 5000.
    stopped->stop();
    // The clock stays where it was. That is enough for the sound whose offset lies past its end,
    // as it has nothing left to play.
    audio().advance(1000);
    settle();
    EXPECT_EQ(ends, std::vector<std::string>{"beyond"}) << "an offset past the end ends at once";
    audio().advance(1079);
    settle();
    EXPECT_EQ(ends.size(), 1u);
    audio().advance(1080);
    settle();
    // Far past every possible end, to show that nothing is reported twice.
    audio().advance(5000);
    settle();
    EXPECT_EQ(ends, (std::vector<std::string>{"beyond", "twice"})) << "40 ms, played twice";
    // One line for each of the three playings, and none for the volume change, the stop or the
    // ends.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "zibbo: sound ZZZ/audio/sound/click.mp3 plays from 150 ms, 1 repeats, "
                      "volume 1 (not heard)");
}

} // namespace
