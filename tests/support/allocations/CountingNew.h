#pragma once

// Counts the heap allocations a program makes while counting is on. The count comes from replacing the
// global operator new, so only programs linked with eb_counting_new have it (a steady-frame test, the
// frame benchmark); everywhere else these functions do not exist.
namespace allocations
{

/// Sets the count back to zero; counting stays on or off as it was.
void Reset();
/// Every allocation from now on, from any thread and any form of operator new, adds one to the count.
void Start();
/// Allocations from now on are no longer counted; the count so far is kept.
void Stop();
/// The allocations counted since the last Reset.
long Count();

} // namespace allocations
