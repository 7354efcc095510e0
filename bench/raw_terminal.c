/* The floors of the terminal figures: what the least a program could do
 * costs on the same terminal, launched the same way.
 *
 *   raw_terminal read         takes every byte typed, a block at a time
 *   raw_terminal write FILE   writes FILE (a recorded first screen) in one
 *                             write, then waits for keys as a program would
 *
 * The terminal is put in raw mode first, as a full-screen program puts it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static void WaitForKeys(void) {
  char keys[4096];
  while (read(0, keys, sizeof keys) > 0)
    ;
}

int main(int argc, char** argv) {
  struct termios mode;
  if (tcgetattr(0, &mode) == 0) {
    cfmakeraw(&mode);
    tcsetattr(0, TCSANOW, &mode);
  }
  if (argc == 2 && strcmp(argv[1], "read") == 0) {
    WaitForKeys();
    return 0;
  }
  if (argc == 3 && strcmp(argv[1], "write") == 0) {
    FILE* file = fopen(argv[2], "rb");
    if (file == NULL) {
      perror(argv[2]);
      return 1;
    }
    static char screen[1 << 20];
    const size_t size = fread(screen, 1, sizeof screen, file);
    fclose(file);
    for (size_t written = 0; written < size;) {
      const ssize_t n = write(1, screen + written, size - written);
      if (n <= 0) return 1;
      written += (size_t)n;
    }
    WaitForKeys();
    return 0;
  }
  fprintf(stderr, "usage: raw_terminal read | raw_terminal write FILE\n");
  return 2;
}
