// One point change against a full layout of the board at 800 x 800.
#include "BoardRenderer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A middle-game board: about a third of the points hold numbered stones.
void FillBoard(CBoardRenderer& r)
{
    // An 800 x 800 client area, the size every benchmark here renders at.
    r.clientWidth = 800;
    r.clientHeight = 800;
    for (int i = 0; i < CBoardRenderer::kPoints; ++i) {
        // Since 7 is 1 mod 3, this picks every third point (i = 0, 3, 6, ...), and i % 2
        // alternates their colours 1, 2, 1, ...; numbers cycle through 1..200.
        if ((i * 7) % 3 == 0) {
            r.colorCache[i] = 1 + i % 2;
            r.numberCache[i] = 1 + i % 200;
        }
    }
    r.lastMovePoint = {9, 9};
    r.hoverPoint = {3, 4};
}

void BM_RenderPointChange(benchmark::State& state)
{
    CBoardRenderer r;
    // DenseRange(0, 3) runs this once for each theme 0 to 3, loaded before the board is filled and
    // laid out.
    r.theme = static_cast<int>(state.range(0));
    r.LoadTheme();
    FillBoard(r);
    // A full layout before the loop, so the timed loop measures only the single point's render.
    r.Layout();
    const int i = CBoardRenderer::CacheIndex(10, 9);
    int colour = 0;
    for (auto _ : state) {
        // Cycles 0, 1, 2, 0, ... so every iteration gives the point a colour different from the
        // last one rendered.
        colour = colour == 2 ? 0 : colour + 1;
        r.colorCache[i] = colour;
        r.numberCache[i] = 123;
        r.RenderPoint(10, 9);
        // Reads the front image, so the render's result counts as used and is not optimised away.
        benchmark::DoNotOptimize(r.frontImage.Row(0));
    }
}
BENCHMARK(BM_RenderPointChange)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FullLayout(benchmark::State& state)
{
    CBoardRenderer r;
    r.theme = static_cast<int>(state.range(0));
    r.LoadTheme();
    FillBoard(r);
    r.Layout();
    for (auto _ : state) {
        r.Layout();
        benchmark::DoNotOptimize(r.frontImage.Row(0));
    }
}
BENCHMARK(BM_FullLayout)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A layout after a resize also rescales every picture.
void BM_LayoutAfterResize(benchmark::State& state)
{
    CBoardRenderer r;
    FillBoard(r);
    int step = 0;
    for (auto _ : state) {
        // Alternates the width between 800 and 801, so every Layout sees a new size.
        r.clientWidth = 800 + (step++ % 2);
        r.Layout();
        benchmark::DoNotOptimize(r.frontImage.Row(0));
    }
}
BENCHMARK(BM_LayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Without a display, Qt's offscreen platform is chosen, and it must be set before QApplication
    // is constructed; a platform already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
