"""The suite's record of its checks and its verdict against the known failures."""
import fnmatch
import os

KNOWN_FAILURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "known-failures.txt")


class Suite:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.out = os.path.join(self.build, "smoke")
        self.known = KnownFailures(KNOWN_FAILURES)
        self.results = []  # (check id, passed, detail)

    def check(self, check_id, passed, detail=""):
        self.results.append((check_id, bool(passed), detail))

    def verdict(self):
        failed = 0
        for check_id, passed, detail in self.results:
            entry = self.known.entry(check_id)
            if entry and entry.sometimes:
                state = "ok (sometimes fails)" if passed else "intermittent failure"
            elif passed and not entry:
                state = "ok"
            elif not passed and entry:
                state = "expected failure"
            elif passed:
                state = "UNEXPECTED PASS (remove it from scripts/smoke/known-failures.txt)"
                failed += 1
            else:
                state = "FAIL"
                failed += 1
            print(f"  {state:17s} {check_id}" + (f": {detail}" if detail and not passed else ""))
        for entry in self.known.entries:
            if not entry.used:
                print(f"  NOT RUN           {entry.check} (listed as a known failure, but no such check ran)")
                failed += 1
        return failed


class KnownEntry:
    def __init__(self, check, sometimes):
        self.check, self.sometimes, self.used = check, sometimes, False

    def matches(self, check_id):
        return fnmatch.fnmatchcase(check_id, self.check)


class KnownFailures:
    """scripts/smoke/known-failures.txt: one check a line ("*" stands for any text, so
    that one line names a fault's checks in every window), then "#" and the fault; a line
    that starts with "sometimes " names a check that fails now and then (it is reported
    either way and fails nothing)."""

    def __init__(self, path):
        self.entries = []
        with open(path, encoding="utf-8") as f:
            for line in f:
                check = line.split("#", 1)[0].strip()
                sometimes = check.startswith("sometimes ")
                if sometimes:
                    check = check[len("sometimes "):].strip()
                if check:
                    self.entries.append(KnownEntry(check, sometimes))

    def entry(self, check_id):
        found = next((e for e in self.entries if e.matches(check_id)), None)
        if found:
            found.used = True
        return found
