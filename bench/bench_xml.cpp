#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"
#include "base/xml/LuXMLDocument.h"
#include "base/xml/LuXMLReader.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A data file of about 1 MB in the shape of the application's lists: groups of members with
// several attributes each (numbers, texts, lists, markup), some leaf texts, repeated names.
std::string generatedDataFile() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data version=\"3\">\n";
    for (int group = 0; xml.size() < 1024 * 1024; ++group) {
        const std::string number = std::to_string(group);
        xml += "  <group" + number + " folder=\"image/g" + number + "/\" direct=\"1\">\n";
        for (int item = 0; item < 20; ++item) {
            const std::string id = std::to_string(item);
            xml += "    <item id=\"" + id + "\" x=\"" + id + ".5\" y=\"-" + id +
                   "\" words=\"cat , dog , horse , " + id + "\" label=\"Item [b]" + id +
                   "[/b]\" code=\"#00" + id + "\" path=\"picture" + id + ".png\"/>\n";
        }
        xml += "    <title>Group " + number + " , of twenty</title>\n";
        xml += "    <path>data/anim" + number + ".xml</path>\n";
        xml += "  </group" + number + ">\n";
    }
    return xml + "</data>\n";
}

// Reads the file with "transtype" and "Smooth", and `callXML` when it is given.
void parseAndConvert(benchmark::State& state, const DynValue& callXML) {
    TestRuntime runtime;
    const std::string xml = generatedDataFile();
    DynValue result;
    const DynValue call = makeFunction([&result](DynValue bag) { result = bag; });
    for (auto _ : state) {
        const DynValue options = DynValue::bag(
            {{"conversion", DynValue::list({"transtype", "Smooth"})}, {"callXML", callXML}});
        LuXML::loadCompleteXML(xml, call, "bench.xml", options);
        benchmark::DoNotOptimize(result);
        // Freeing the result is the caller's business, not the reading's: outside the measure.
        state.PauseTiming();
        result = DynValue();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}

void BM_ParseAndConvert(benchmark::State& state) {
    parseAndConvert(state, {});
}
BENCHMARK(BM_ParseAndConvert)->Unit(benchmark::kMillisecond);

// The same when a reader asks for the document as well (fonts, atlases): the bags are then made
// from the document.
void BM_ParseAndConvertThroughTheDocument(benchmark::State& state) {
    parseAndConvert(state, makeFunction([](DynValue) {}));
}
BENCHMARK(BM_ParseAndConvertThroughTheDocument)->Unit(benchmark::kMillisecond);

// The same with every result kept, as the loaders keep what they read: the results are freed
// after the timed loop. Few iterations, since each keeps some 10 MB.
void BM_ParseAndConvertKeepingResults(benchmark::State& state) {
    TestRuntime runtime;
    const std::string xml = generatedDataFile();
    std::vector<DynValue> results;
    const DynValue call = makeFunction([&results](DynValue bag) { results.push_back(bag); });
    for (auto _ : state) {
        const DynValue options =
            DynValue::bag({{"conversion", DynValue::list({"transtype", "Smooth"})}});
        LuXML::loadCompleteXML(xml, call, "bench.xml", options);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseAndConvertKeepingResults)->Unit(benchmark::kMillisecond)->Iterations(10);

// The steps apart, to see where the time goes.
// The parser's own share: its events read and let go. What the reading costs above this is
// ours.
void BM_ReaderEventsOnly(benchmark::State& state) {
    struct Ignoring final : LuXMLReader::Handler {
        bool startElement(const char*, const char**) override { return true; }
        void endElement() override {}
        void characters(std::string_view) override {}
        void endRun() override {}
    } ignoring;
    const std::string xml = generatedDataFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuXMLReader::read(xml, ignoring));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReaderEventsOnly)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state) {
    const std::string xml = generatedDataFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuXMLDocument::parse(xml));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_RawBag(benchmark::State& state) {
    TestRuntime runtime;
    const std::string xml = generatedDataFile();
    const DynValue document(LuXMLDocument::parse(xml));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LuString::changeXMLToObject(document));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_RawBag)->Unit(benchmark::kMillisecond);

void BM_TranstypeAndSmooth(benchmark::State& state) {
    TestRuntime runtime;
    const std::string xml = generatedDataFile();
    const DynValue document(LuXMLDocument::parse(xml));
    for (auto _ : state) {
        state.PauseTiming();
        DynValue bag = LuString::changeXMLToObject(document);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LuXML::applySmooth(LuXML::applyTranstype(bag)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_TranstypeAndSmooth)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
