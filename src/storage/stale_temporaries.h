#pragma once
// What a killed or powered-off station leaves behind: the temporary files of
// replacements that never reached their rename ("sngrax.qvn.XvGNVb",
// "K1C1101.13.MBIYPg", "archive-spool/....test.a1B2c3"). The station removes
// them at start-up, under its directory lock, so no other station's file is
// touched; only names of its own pattern go, never anything else.
namespace qvn {

// Removes the stale temporaries of working files, archive copies and spooled
// tests in the current directory; returns how many went.
int removeStaleTemporaries();

} // namespace qvn
