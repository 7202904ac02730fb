#pragma once
// Figures about this process for the start-up and memory reports.

namespace crusher {

// Seconds since the process started (to the kernel's clock tick, about 10 ms); 0 when unknown.
double SecondsSinceProcessStart();
// The most memory the process has held resident so far, in MB.
double PeakResidentMegabytes();

}  // namespace crusher
