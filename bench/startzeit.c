/* Measures one start of a program under X: the time from exec to the MapNotify of a top-level
 * window whose _NET_WM_PID is the started process, and the process's private memory (USS:
 * Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) after one idle second. Prints
 * "MILLISECONDS KIB CPU_MILLISECONDS" and ends the program.
 *
 *   startzeit PROGRAM [ARGS...]        (DISPLAY must be set; used by bench/startup.sh)
 *
 * Also prints the CPU time the process used until its window was mapped (all threads, from
 * /proc/PID/task/TID/schedstat): a figure that other load on the machine disturbs far less.
 *
 * Listening on the root window for the map event is exact; polling with xdotool is not. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double jetzt_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static long fenster_pid(Display* d, Window w, Atom pid_atom) {
  Atom typ;
  int format;
  unsigned long anzahl, rest;
  unsigned char* daten = NULL;
  long pid = -1;
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &typ, &format, &anzahl, &rest,
                         &daten) == Success &&
      daten != NULL && anzahl == 1 && format == 32)
    pid = (long)*(unsigned long*)daten;
  if (daten) XFree(daten);
  return pid;
}

static long privater_speicher_kib(pid_t pid) {
  char pfad[64];
  snprintf(pfad, sizeof pfad, "/proc/%d/smaps_rollup", (int)pid);
  FILE* f = fopen(pfad, "r");
  if (!f) return -1;
  char zeile[256];
  long summe = 0, wert;
  while (fgets(zeile, sizeof zeile, f)) {
    if (sscanf(zeile, "Private_Clean: %ld kB", &wert) == 1 ||
        sscanf(zeile, "Private_Dirty: %ld kB", &wert) == 1)
      summe += wert;
  }
  fclose(f);
  return summe;
}

static double rechenzeit_ms(pid_t pid) {
  char pfad[64];
  snprintf(pfad, sizeof pfad, "/proc/%d/task", (int)pid);
  DIR* d = opendir(pfad);
  if (!d) return -1;
  double summe = 0;
  struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    if (e->d_name[0] == '.') continue;
    char datei[128];
    snprintf(datei, sizeof datei, "%s/%s/schedstat", pfad, e->d_name);
    FILE* f = fopen(datei, "r");
    unsigned long long ns = 0;
    if (f && fscanf(f, "%llu", &ns) == 1) summe += ns / 1e6;
    if (f) fclose(f);
  }
  closedir(d);
  return summe;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: startzeit PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "startzeit: no X display\n");
    return 2;
  }
  Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  /* Listen before the start, so no map is missed. */
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  double anfang = jetzt_ms();
  pid_t kind = fork();
  if (kind == 0) {
    execvp(argv[1], argv + 1);
    perror(argv[1]);
    _exit(127);
  }

  double dauer = -1, rechenzeit = -1;
  /* Give up after 30 s: a program that never maps a window is a failed start. */
  while (jetzt_ms() - anfang < 30000) {
    if (!XPending(d)) {
      int status;
      if (waitpid(kind, &status, WNOHANG) == kind) {
        fprintf(stderr, "startzeit: %s ended before showing a window\n", argv[1]);
        return 1;
      }
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(d), &fds);
      struct timeval warte = {0, 100000};
      select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &warte);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && fenster_pid(d, e.xmap.window, pid_atom) == kind) {
      dauer = jetzt_ms() - anfang;
      rechenzeit = rechenzeit_ms(kind);
      break;
    }
  }
  long uss = -1;
  if (dauer >= 0) {
    sleep(1);
    uss = privater_speicher_kib(kind);
  }
  kill(kind, SIGTERM);
  int status;
  waitpid(kind, &status, 0);
  XCloseDisplay(d);
  if (dauer < 0) {
    fprintf(stderr, "startzeit: no window of %s within 30 s\n", argv[1]);
    return 1;
  }
  printf("%.1f %ld %.1f\n", dauer, uss, rechenzeit);
  return 0;
}
