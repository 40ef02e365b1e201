// The history and the favourites as a storage file holds them and as the history panel shows
// them: a file of 10,000 combinations shown and 1,000 favourites opened and read into the
// screen's models (the history keeps its newest 500); the panel opened on each tab over them;
// and a frame of the panel while the wheel scrolls it, beside a frame of the panel standing
// still and one of the bare screen, all drawn by the software renderer. Run from the
// repository's root (the data root is "assets").

#include "appRun_ZZZ/ZZZCombinationHistory.h"
#include "appRun_ZZZ/ZZZCombinationStore.h"
#include "appRun_ZZZ/ZZZFavourites.h"
#include "appRun_ZZZ/ZZZHistoryPanel.h"
#include "platform/sqlite/SqliteStorage.h"
#include "startup/ApplicationStart.h"
#include "support/BackendHarness.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t HISTORY_ROWS = 10'000;
constexpr std::size_t FAVOURITE_ROWS = 1'000;

// Entries of the English lists, each combination of them once.
ZZZStoredCombination::Entries entriesOf(std::size_t n) {
    static const char* const WORDS1[] = {"cat", "dog", "horse", "wolf", "fox", "bear", "owl"};
    static const char* const WORDS2[] = {"love", "hate", "anger", "fear", "joy"};
    static const char* const MEDIA[] = {"video game", "film", "comic book", "novel"};
    return {std::string(WORDS1[n % 7]) + (n >= 140 ? std::to_string(n / 140) : ""),
            WORDS2[(n / 7) % 5], MEDIA[(n / 35) % 4]};
}

std::vector<platform::Storage::Entry> rowsOf(std::string_view area, std::size_t count) {
    std::vector<platform::Storage::Entry> rows;
    for (std::size_t n = 1; n <= count; ++n) {
        const ZZZStoredCombination row{ZZZStoredCombination::makeKey(n, "bench"), entriesOf(n),
                                       n % 3 != 0};
        rows.push_back({std::string(area), row.key, row.stored()});
    }
    return rows;
}

// A storage file of the rows, made once, removed at exit.
class StorageFile {
public:
    StorageFile()
        : file_((fs::temp_directory_path() /
                 ("zibbo_bench_history_" + std::to_string(getpid()) + ".sqlite"))
                    .string()) {
        BackendHarness harness;
        platform::SqliteStorage storage(harness.context(), file_);
        std::vector<platform::Storage::Entry> rows = rowsOf("history", HISTORY_ROWS);
        const std::vector<platform::Storage::Entry> favourites =
            rowsOf("favourites", FAVOURITE_ROWS);
        rows.insert(rows.end(), favourites.begin(), favourites.end());
        storage.writeTogether(rows);
        storage.waitUntilWritten(std::chrono::minutes(1));
    }
    ~StorageFile() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ignored;
            fs::remove(file_ + suffix, ignored);
        }
    }
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// From the storage's start on its file to the models holding what the screen keeps: the file
// opened and read on the storage's worker, both areas' rows decoded, the damaged counted, the
// history's newest 500 kept and the favourites indexed.
void BM_OpenAFileOf10000ShownAnd1000Favourites(benchmark::State& state) {
    static const StorageFile file;
    BackendHarness harness;
    std::unique_ptr<platform::SqliteStorage> storage;
    for (auto _ : state) {
        state.PauseTiming(); // the previous storage's close is the exit's
        storage.reset();
        state.ResumeTiming();
        storage = std::make_unique<platform::SqliteStorage>(harness.context(), file.file());
        ZZZCombinationStore::Read history = ZZZCombinationStore::read(*storage, "history");
        ZZZCombinationStore::Read favourites = ZZZCombinationStore::read(*storage, "favourites");
        if (history.rows.size() != HISTORY_ROWS || favourites.rows.size() != FAVOURITE_ROWS) {
            state.SkipWithError("the file does not hold the rows written");
            return;
        }
        ZZZCombinationHistory kept;
        kept.restore(std::move(history.rows));
        ZZZFavourites marked;
        marked.restore(std::move(favourites.rows), "bench");
        benchmark::DoNotOptimize(kept.size());
        benchmark::DoNotOptimize(marked.rows().size());
    }
}
BENCHMARK(BM_OpenAFileOf10000ShownAnd1000Favourites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The application on its real data with the rows in its storage, arrived on its screen.
struct Screen {
    Screen() {
        for (const auto& area :
             {rowsOf("history", HISTORY_ROWS), rowsOf("favourites", FAVOURITE_ROWS)}) {
            for (const platform::Storage::Entry& row : area) {
                application.runtime.storage().setDeviceValue(row.area, row.key, row.value);
            }
        }
        arrived = application.toScreen();
    }
    startup::Application application;
    bool arrived = false;
};

// The panel opened on a tab and its first frame drawn; each iteration closes it first.
void openThePanel(benchmark::State& state, ZZZHistoryPanel::Tab tab) {
    Screen screen;
    if (!screen.arrived) {
        state.SkipWithError("the screen never arrived");
        return;
    }
    for (auto _ : state) {
        ZZZHistoryPanel::open(tab);
        screen.application.runtime.stepFrame();
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(ZZZHistoryPanel::list().size());
        ZZZHistoryPanel::close();
        screen.application.runtime.stepFrame();
        state.ResumeTiming();
    }
}

void BM_OpenThePanelOnTheHistory(benchmark::State& state) {
    openThePanel(state, ZZZHistoryPanel::Tab::HISTORY);
}
BENCHMARK(BM_OpenThePanelOnTheHistory)->Unit(benchmark::kMillisecond);

void BM_OpenThePanelOnTheFavourites(benchmark::State& state) {
    openThePanel(state, ZZZHistoryPanel::Tab::FAVOURITES);
}
BENCHMARK(BM_OpenThePanelOnTheFavourites)->Unit(benchmark::kMillisecond);

// One frame, drawn: of the bare screen (0), of the panel on its 1,000 favourites standing still
// (1), and of the panel while the wheel scrolls it a notch a frame, down to the end and back (2).
void BM_FrameOfThePanel(benchmark::State& state) {
    Screen screen;
    if (!screen.arrived) {
        state.SkipWithError("the screen never arrived");
        return;
    }
    if (state.range(0) > 0) {
        ZZZHistoryPanel::open(ZZZHistoryPanel::Tab::FAVOURITES);
    }
    TestRuntime& runtime = screen.application.runtime;
    double notch = -1;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            const ZZZPanelList& list = ZZZHistoryPanel::list();
            if ((notch < 0 && list.scroll() >= list.maxScroll()) ||
                (notch > 0 && list.scroll() <= 0)) {
                notch = -notch;
            }
            runtime.wheel(notch);
        }
        runtime.stepFrame();
    }
}
BENCHMARK(BM_FrameOfThePanel)
    ->ArgName("panel")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
