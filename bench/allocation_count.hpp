#pragma once
// Heap allocations made so far by the program that links allocation_count.cpp, whose own
// operator new counts them.

namespace bench {

long allocations();

}  // namespace bench
