#include "GoalReport.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GoalReport::instance().print();
    return 0;
}
