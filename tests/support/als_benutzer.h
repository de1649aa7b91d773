// Tests of what a workstation may not write (a write-protected database file or folder), as an ordinary user meets
// it: the superuser writes such files anyway. Run by root (as on the build machine), such a test runs itself once
// more in a child of this test program (programm_als_kind.h) that gives root up for the user and group 65534
// (nobody) first thing in main(), before the application or any file is made. The child's temporary folder is a
// folder of the parent's in the system's temporary folder that the child owns; the child makes its home, its roots
// and its databases there itself, and finds there copies of what it reads of the build (the offscreen screen's file,
// the build's own locales), so that the checkout may lie where the user cannot enter. The parent fails when the
// child fails or cannot start. Run by any other user, the test runs directly.
#pragma once

namespace als_benutzer {

// The user and group the child runs as.
constexpr unsigned kBenutzer = 65534;

// For main(), before anything else: gives root up for the user the parent names (false, the reason on stderr, where
// the process could not, or could become root again); true with nothing done where no parent asked.
bool rechteAbgebenWoVerlangt();

// At the start of such a test: true when the test ran in the child (its outcome is this test's; the caller returns),
// false when the caller runs the test itself (it is not the superuser).
bool imKindGelaufen();

}  // namespace als_benutzer
