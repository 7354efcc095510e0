#pragma once

namespace marletcal {

// How long a key sequence that has begun waits for the rest of its bytes, in
// milliseconds: ESCDELAY's value as the terminal library reads it, or 100
// where it is unset or no number; at most 10 s.
int EscapeDelayMs(const char* variable);

}  // namespace marletcal
