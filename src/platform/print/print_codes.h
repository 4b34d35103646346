#pragma once
// The printer kit's result codes: 0 is success, each failure has its own code,
// so the one line the operator sees tells a service engineer what went wrong.
namespace qvn {

inline constexpr int PrOk = 0;
inline constexpr int PrErrorLibraryOpen = -20;        // the driver library file is missing or unreadable
inline constexpr int PrErrorLibraryFormat = -21;      // a line of the library is not in its form
inline constexpr int PrErrorLibraryType = -22;        // the library is not of the type asked for
inline constexpr int PrErrorDriverMissing = -23;      // the library has no driver of that name
inline constexpr int PrErrorNoDriver = -24;           // a call that needs a driver came before prSetDriver
inline constexpr int PrErrorPort = -25;               // a port the driver does not have
inline constexpr int PrErrorDestinationMissing = -26; // no such CUPS destination, no default one, or no server
inline constexpr int PrErrorStopped = -27;            // the CUPS destination is stopped
inline constexpr int PrErrorRejecting = -28;          // the CUPS destination does not accept jobs
inline constexpr int PrErrorFolder = -29;             // the output folder cannot be made or written
inline constexpr int PrErrorSetting = -30;            // a unit, size, location, orientation, black or intensity out of range
inline constexpr int PrErrorPalette = -31;            // unknown palette type, or a buffer not in the kit's form
inline constexpr int PrErrorCommand = -32;            // unknown command, or a picture outside a begun page
inline constexpr int PrErrorRectangle = -33;          // a rectangle not on the display, or a page other than 0
inline constexpr int PrErrorRender = -34;             // the page could not be drawn
inline constexpr int PrErrorSubmit = -35;             // CUPS refused the job, or the file could not be written

} // namespace qvn
