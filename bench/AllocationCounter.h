#pragma once
// Counts the heap allocations of the benchmark program: it replaces the global operator new, so
// a benchmark can report how many allocations a frame makes.
//
//   const long long before = Bench::AllocationCounter::Count();
//   runtime.Frame(1.0 / 120.0);
//   state.counters["allocations"] = double(Bench::AllocationCounter::Count() - before);

namespace Bench
{

class AllocationCounter
{
public:
    /** allocations made through operator new since the program started */
    static long long Count();
};

} // namespace Bench
