/* Starts a program on a terminal, as the benchmark's launcher: a small
 * process forks it and execs it, so that no cost of the benchmark's own
 * (a large interpreter forking) falls inside the program's times.
 *
 *   launch REPORT_FD PROGRAM [ARGUMENT...]
 *
 * The terminal is standard input, output and error; the program gets it as
 * its controlling terminal, in a session of its own. On REPORT_FD goes one
 * line, "PID START_NS": the program's pid and the CLOCK_MONOTONIC time taken
 * just before the fork. The launcher then waits and ends as the program
 * ended (the same exit status, or the same signal). */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: launch REPORT_FD PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int report = atoi(argv[1]);
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid < 0) {
    perror("launch: fork");
    return 2;
  }
  if (pid == 0) {
    close(report);
    if (setsid() < 0 || ioctl(0, TIOCSCTTY, 0) < 0) {
      perror("launch: the terminal");
      _exit(127);
    }
    execvp(argv[2], argv + 2);
    perror("launch: exec");
    _exit(127);
  }
  dprintf(report, "%d %lld\n", (int)pid, (long long)start.tv_sec * 1000000000LL + start.tv_nsec);
  close(report);
  /* The terminal is the program's: a hangup or Ctrl+C there is not ours. */
  signal(SIGHUP, SIG_IGN);
  signal(SIGINT, SIG_IGN);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    ;
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
