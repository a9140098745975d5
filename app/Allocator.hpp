#pragma once

namespace app {

// Sets how the C library's allocator holds memory, before any thread starts. Every block of
// 128 KiB or more is mapped on its own and goes back to the system when freed: the sound
// synthesizer's take-long buffers (megabytes each), the loading's pixel and mesh buffers and
// the software renderer's own are made and freed all through a match, and with the allocator's
// default, which raises that bound to the largest block freed so far, they were reused from
// the heaps instead and held there, unused, to the end of the run.
void TuneAllocator();

}  // namespace app
