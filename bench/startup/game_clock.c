/* A stand-in game that appends the monotonic time its main began, in nanoseconds, to
 * "game-clock.txt" in its working directory, and ends. */
#include <stdio.h>
#include <time.h>

int main(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    FILE* out = fopen("game-clock.txt", "a");
    if (out == NULL) {
        return 1;
    }
    fprintf(out, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    return fclose(out) == 0 ? 0 : 1;
}
