// Work spread over the machine's cores.
#pragma once

#include <functional>

// Runs work(0) .. work(count − 1), each once, on as many threads as the machine has cores (the
// calling thread among them); returns when all are done. Items are handed out one at a time,
// so uneven items balance. An exception from an item is raised here once every thread stopped.
void ParallelFor(int count, const std::function<void(int)>& work);
