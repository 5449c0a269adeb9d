#pragma once

namespace os {

// Lets the C library keep the memory a program frees for its next use instead
// of handing it back to the system at once. A design calculation builds and
// frees a result tree of tens of megabytes on every run; given back, each run
// took every page of it again from the system, one page fault at a time, and
// that cost more than the calculation's own arithmetic. The process then keeps
// up to its largest use of memory. Called once at start-up, before threads.
void KeepFreedMemoryForReuse();

}  // namespace os
