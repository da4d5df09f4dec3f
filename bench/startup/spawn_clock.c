/* The yardstick for a launch: posix_spawn alone, from the call to the stand-in game's main.
 * Starts GAME_CLOCK RUNS times in the working directory and prints each time in milliseconds. */
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* The last time the stand-in recorded. */
static long long last_record(void) {
    long long value = 0, last = 0;
    FILE* in = fopen("game-clock.txt", "r");
    while (in != NULL && fscanf(in, "%lld", &value) == 1) {
        last = value;
    }
    if (in != NULL) {
        fclose(in);
    }
    return last;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s GAME_CLOCK RUNS\n", argv[0]);
        return 2;
    }
    char* game[] = {argv[1], NULL};
    for (int run = atoi(argv[2]); run > 0; --run) {
        pid_t child;
        long long start = now_ns();
        if (posix_spawn(&child, argv[1], NULL, NULL, game, environ) != 0) {
            perror(argv[1]);
            return 1;
        }
        int status;
        if (waitpid(child, &status, 0) != child || status != 0) {
            return 1;
        }
        printf("%.3f\n", (last_record() - start) / 1e6);
    }
    return 0;
}
