// A private CUPS scheduler for a bench script: started with one raw queue on
// the given device, its socket and process id printed on one line, then kept
// until standard input closes (it is stopped with the host).
//
// usage: cups_scheduler_host QUEUE DEVICE_URI
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "printer/cups_scheduler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cups_scheduler_host QUEUE DEVICE_URI\n");
    return 2;
  }
  try {
    marletcal::test::CupsScheduler scheduler;
    scheduler.AddRawQueue(argv[1], argv[2]);
    std::cout << scheduler.Socket() << ' ' << scheduler.Pid() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {}
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cups_scheduler_host: %s\n", error.what());
    return 1;
  }
  return 0;
}
