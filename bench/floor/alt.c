/* alt.c: interleaved timing of programs, for bench/floor/run.
 *
 *   alt ROUNDS JOBFILE
 *
 * JOBFILE holds one job a line, fields separated by '|': a label, the folder
 * to run in, the file for standard input, a shell command run (untimed)
 * before each run to restore the folder, and the command line (split at
 * blanks).  Every round runs each job once, in file order, so that drift of
 * a loaded machine falls on all alike; standard output goes to /dev/null.
 * Prints each job's median time and its quartiles in ms, and its median
 * maximum resident size. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { MAXJOB = 32, MAXARG = 16, MAXROUND = 1000 };

typedef struct {
  char *label, *dir, *in, *prep;
  char *argv[MAXARG];
  double ms[MAXROUND];
  long kb[MAXROUND];
} job;

static job jobs[MAXJOB];

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double run(job *j, long *kb) {
  if (chdir(j->dir) != 0) exit(2);
  if (*j->prep && system(j->prep) != 0) {
    fprintf(stderr, "alt: %s: prepare failed\n", j->label);
    exit(2);
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, j->in, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  double t0 = now();
  if (posix_spawn(&pid, j->argv[0], &fa, NULL, j->argv, environ) != 0) exit(2);
  int st;
  struct rusage ru;
  wait4(pid, &st, 0, &ru);
  *kb = ru.ru_maxrss;
  double t = now() - t0;
  posix_spawn_file_actions_destroy(&fa);
  if (!WIFEXITED(st) || WEXITSTATUS(st) > 1) {
    fprintf(stderr, "alt: %s: status %d\n", j->label, st);
    exit(2);
  }
  return t;
}

static int cmpl(const void *a, const void *b) {
  long x = *(const long *)a, y = *(const long *)b;
  return x < y ? -1 : x > y;
}

static int cmp(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: alt ROUNDS JOBFILE\n");
    return 2;
  }
  int rounds = atoi(argv[1]), n = 0;
  if (rounds < 1 || rounds > MAXROUND) return 2;
  FILE *f = fopen(argv[2], "r");
  if (!f) return 2;
  char line[2048];
  while (n < MAXJOB && fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    if (!*line || *line == '#') continue;
    job *j = &jobs[n++];
    char *s = strdup(line);
    j->label = strsep(&s, "|");
    j->dir = strsep(&s, "|");
    j->in = strsep(&s, "|");
    j->prep = strsep(&s, "|");
    int k = 0;
    for (char *w; k < MAXARG - 1 && (w = strsep(&s, " ")) != NULL;)
      if (*w) j->argv[k++] = w;
    j->argv[k] = NULL;
  }
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < n; ++i) jobs[i].ms[r] = run(&jobs[i], &jobs[i].kb[r]);
  for (int i = 0; i < n; ++i) {
    qsort(jobs[i].ms, (size_t)rounds, sizeof(double), cmp);
    qsort(jobs[i].kb, (size_t)rounds, sizeof(long), cmpl);
    printf("%-26s %9.3f ms  (quartiles %.3f-%.3f)  max RSS %ld kB\n", jobs[i].label,
           jobs[i].ms[rounds / 2], jobs[i].ms[rounds / 4], jobs[i].ms[3 * rounds / 4],
           jobs[i].kb[rounds / 2]);
  }
  return 0;
}
