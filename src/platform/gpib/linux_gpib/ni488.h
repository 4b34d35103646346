#pragma once
// The calls of the linux-gpib user library ("traditional" NI-488 API) that the
// bus uses, and the values of its status and error words, as the library
// documents them. Declared here because the library is loaded at run time: the
// station builds and runs where it is not installed.
#include <optional>
#include <string>
#include <string_view>

namespace qvn::ni488 {

extern "C" {
using IbdevCall = int (*)(int boardIndex, int pad, int sad, int timeout, int sendEoi, int eos);
using IbwrtCall = int (*)(int ud, const void* buffer, long count);
using IbrdCall = int (*)(int ud, void* buffer, long count);
using IbrspCall = int (*)(int ud, char* status);
using IbclrCall = int (*)(int ud);
using IblocCall = int (*)(int ud);
using IbsreCall = int (*)(int ud, int enable);
using IbsicCall = int (*)(int ud);
using IblinesCall = int (*)(int ud, short* lines);
using IbtmoCall = int (*)(int ud, int timeout);
using IbonlCall = int (*)(int ud, int online);
using IbwaitCall = int (*)(int ud, int mask);
using ThreadIberrCall = int (*)();
using ThreadIbcntlCall = long (*)();
}

// ibsta, which every call also returns.
constexpr int ERR = 0x8000;
constexpr int TIMO = 0x4000;
constexpr int END = 0x2000;
constexpr int SRQI = 0x1000;
constexpr int RQS = 0x0800;
constexpr int CMPL = 0x0100;
constexpr int REM = 0x0040;
constexpr int CIC = 0x0020;

// iberr after a call with ERR set.
constexpr int EDVR = 0; // a system call failed; ibcntl holds errno
constexpr int ECIC = 1;
constexpr int ENOL = 2;
constexpr int EADR = 3;
constexpr int EARG = 4;
constexpr int ESAC = 5;
constexpr int EABO = 6;
constexpr int ENEB = 7;
constexpr int EDMA = 8;
constexpr int EOIP = 10;
constexpr int ECAP = 11;
constexpr int EFSO = 12;
constexpr int EBUS = 14;
constexpr int ESTB = 15;
constexpr int ESRQ = 16;
constexpr int ECNF = 17;
constexpr int ETAB = 20;

// iblines
constexpr short ValidSRQ = 0x20;
constexpr short BusSRQ = 0x2000;

// The end-of-string setting of ibdev and ibeos: a read ends with END on the byte in the low
// eight bits (REOS), compared in all eight bits (BIN).
constexpr int REOS = 0x400;
constexpr int BIN = 0x1000;

// A serial-poll status byte: the device requests service.
constexpr int RequestingService = 0x40;

// Time-out codes of ibdev and ibtmo, from 10 us (1) to 1000 s (17), each about three times the one before.
constexpr int TNONE = 0;
constexpr int T10us = 1;
constexpr int T1s = 11;
constexpr int T3s = 12;
constexpr int T1000s = 17;

// "EBUS (a command byte was not accepted)"; "error 99" for a code the library does not document.
std::string errorText(int iberr);
// The code of "EBUS" and the other documented names; nullopt for another text.
std::optional<int> errorNamed(std::string_view name);

} // namespace qvn::ni488
