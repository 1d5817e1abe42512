// F3 on the largest D.V.1: 254 pages, every amount of both columns typed. The clerk waits for
// the page calculation; the goal is under 20 ms for the whole declaration.

#include "forms/model/CKqEditWindow.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/Dv1PageCalculation.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Pages = 254;

CKqEditWindow FilledDeclaration()
{
    CKqEditWindow store;
    store.DefineFields(Dv1Field::FrontFieldCount, Dv1Field::PageFieldCount, true);
    store.SetRowCount(Pages - 1, 1);
    for (int row = 2; row <= Pages; ++row)
        for (int field = 0; field <= Dv1Field::LastEnterablePageField; ++field)
            if (!Dv1Field::IsPageTextField(field))
                store.SetFieldText(field, QStringLiteral("%1.%2,%3").arg(row).arg(100 + field).arg(field % 100), row);
    return store;
}

void CalculateAllPages(benchmark::State& state)
{
    CKqEditWindow store = FilledDeclaration();
    for (auto _ : state) {
        // The first run normalises the texts; every later one reads and writes them all again,
        // the same work as on typed amounts.
        Dv1PageCalculation::CalculatePages(store, false);
        benchmark::ClobberMemory();
    }
    state.counters["pages"] = Pages;
}
BENCHMARK(CalculateAllPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
