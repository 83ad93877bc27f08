"""Reads the running program through the accessibility bus, as a screen
reader does: the bit cells' spoken names, following profile captions, and
the window names exposed as accessible ids.

Usage: check_accessibility.py TESSARIN_BINARY
Runs inside a session bus (dbus-run-session) on a display; prints one line
per check passed, the first failure of each run, and exits non-zero if any
run failed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

BITS = 32
# Never another host: an update check at start-up goes nowhere.
SETTINGS = "[Settings]\nUpdateServer=127.0.0.1:1\n"
CAPTIONS = {0: "ENABLE", 5: "TX READY", 17: "Überlauf"}


class CheckFailed(Exception):
    pass


def wait_for(what, probe, timeout=8.0):
    """Polls probe() until it returns something truthy; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise CheckFailed("timed out waiting for " + what)
        time.sleep(0.05)


def expect(ok, message):
    if not ok:
        raise CheckFailed(message)


def default_name(bit):
    return "1 << %d, bit %d" % (bit, bit)


def expect_names(program, expected, when, timeout=8.0):
    """Waits until every box and caption speaks as expected; names the rest."""
    deadline = time.monotonic() + timeout
    while True:
        names = program.names()
        if names == expected:
            return
        if time.monotonic() > deadline:
            wrong = {bit: names[bit] for bit in names if names[bit] != expected[bit]}
            raise CheckFailed("names %s, by bit: %r" % (when, wrong))
        time.sleep(0.05)


# Every widget a check below addresses by its id.
WINDOW_IDS = ["WxDecimalEdit", "WxStaticText1", "WxAllOnButton", "WxAllOffButton", "WxExitButton"] + [
    name % bit for bit in range(BITS) for name in ("WxBit%d", "WxBit%dLabel")
]


class Program:
    """The built program on a settings folder, seen through the bus."""

    def __init__(self, binary, config_dir):
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)  # would keep GTK off the bus
        self.process = subprocess.Popen(
            [binary, "-c", config_dir],
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
        )
        self.app = wait_for("the program on the accessibility bus", self._find_app)
        self.by_id = wait_for("the bit cells' ids", self._collect_ids)

    def _find_app(self):
        if self.process.poll() is not None:
            raise CheckFailed("program exited early with %d" % self.process.returncode)
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _collect_ids(self):
        self.app.clear_cache()
        found = {}
        pending = [self.app]
        while pending:
            node = pending.pop()
            ident = node.get_accessible_id()
            if ident:
                found.setdefault(ident, []).append(node)
            pending.extend(
                child
                for child in (node.get_child_at_index(i) for i in range(node.get_child_count()))
                if child is not None
            )
        # The window gives its ids right after its first paint, possibly
        # while this walk is under way: only a walk that met every one of
        # them saw the finished window.
        return found if all(ident in found for ident in WINDOW_IDS) else None

    def one(self, ident):
        nodes = self.by_id.get(ident, [])
        expect(len(nodes) == 1, "%d accessibles carry the id %r" % (len(nodes), ident))
        return nodes[0]

    def names(self):
        """Spoken names of every value box and caption, by bit, read afresh."""
        self.app.clear_cache()
        return {
            bit: (self.one("WxBit%d" % bit).get_name(), self.one("WxBit%dLabel" % bit).get_name())
            for bit in range(BITS)
        }

    def press(self, node):
        expect(node.get_n_actions() > 0, "%r offers no action" % node.get_name())
        node.do_action(0)

    def exit_through_button(self):
        self.press(self.one("WxExitButton"))
        try:
            status = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the Exit button did not end the program")
        expect(status == 0, "program exited with %d" % status)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def find_node(root, role, name):
    pending = [root]
    while pending:
        node = pending.pop()
        if node is None:
            continue
        if node.get_role() == role and node.get_name() == name:
            return node
        pending.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
    raise CheckFailed("no %s %r" % (role.value_nick, name))


def check_defaults_and_ids(binary, work):
    config = os.path.join(work, "plain")
    os.mkdir(config)
    with open(os.path.join(config, "Tessarin.ini"), "w") as ini:
        ini.write(SETTINGS)
    program = Program(binary, config)
    try:
        # The id sits on the widget a screen reader visits, not on a wrapper:
        # roles tell the entry, the label and the buttons apart.
        roles = {"WxDecimalEdit": "text", "WxStaticText1": "label"}
        roles.update({b: "push button" for b in ("WxAllOnButton", "WxAllOffButton", "WxExitButton")})
        for bit in range(BITS):
            roles["WxBit%d" % bit] = "text"
            roles["WxBit%dLabel" % bit] = "label"
        for ident, role in roles.items():
            actual = program.one(ident).get_role_name()
            expect(actual == role, "%s is a %r, not a %r" % (ident, actual, role))
        print("ok: window names are the accessible ids of %d widgets" % len(roles))
        field = program.one("WxDecimalEdit").get_name()
        expect(field == "Decimal Value", "the decimal field speaks %r" % field)
        print("ok: the decimal field speaks its label")

        defaults = {bit: (default_name(bit),) * 2 for bit in range(BITS)}
        expect_names(program, defaults, "without a profile")
        # The value stays the box's own text, read out beside the name.
        box = program.one("WxBit5")
        expect(box.get_text(0, -1) == "0", "bit 5 box reads %r" % box.get_text(0, -1))
        print("ok: without a profile every box and caption speaks its default caption and bit")

        program.exit_through_button()
        print("ok: the Exit button's action closes the program")
    finally:
        program.kill()


def check_profile_captions(binary, work):
    config = os.path.join(work, "profiled")
    os.mkdir(config)
    profile = os.path.join(config, "device.tspr")
    with open(profile, "w", encoding="utf-8") as out:
        for bit, caption in CAPTIONS.items():
            out.write("[Bit%d]\nLabel=%s\n" % (bit, caption))
    with open(os.path.join(config, "Tessarin.ini"), "w", encoding="utf-8") as ini:
        ini.write(SETTINGS + "LoadLastProfile=1\nLastUsedProfile=%s\n" % profile)
    program = Program(binary, config)
    try:
        expected = {
            bit: ("%s, bit %d" % (CAPTIONS[bit], bit) if bit in CAPTIONS else default_name(bit),) * 2
            for bit in range(BITS)
        }
        expect_names(program, expected, "after loading")
        print("ok: a profile loaded at start-up renames its bits, and only those")

        # Through the opened File menu, as a screen reader user goes. (GTK
        # warns that the popup had no trigger event: the bus brings none.)
        program.press(find_node(program.app, Atspi.Role.MENU, "File"))
        program.press(find_node(program.app, Atspi.Role.MENU_ITEM, "Unload Profile"))
        defaults = {bit: (default_name(bit),) * 2 for bit in range(BITS)}
        expect_names(program, defaults, "after unloading")
        print("ok: unloading the profile brings the default names back")

        program.exit_through_button()
    finally:
        program.kill()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    work = tempfile.mkdtemp(prefix="tessarin-a11y-")
    passed = failed = 0
    try:
        for check in (check_defaults_and_ids, check_profile_captions):
            try:
                check(binary, work)
                passed += 1
            except CheckFailed as error:
                print("FAIL: %s: %s" % (check.__name__, error))
                failed += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
