// qvn-station: the station, or `qvn-station init`.
#include "station/station_main.h"

int main(int argc, char** argv) { return qvn::stationMain(argc, argv); }
