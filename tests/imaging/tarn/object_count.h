// Counts the C++ objects alive on the heap, so that tests can see what Release destroyed.
#pragma once

namespace TarnTest {

// operator new calls minus operator delete calls since the program started.
long LiveObjects();

} // namespace TarnTest
