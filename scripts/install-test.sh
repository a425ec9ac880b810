#!/usr/bin/env bash
# The install test: builds the Debian package from a build folder, checks it
# with lintian and the desktop validators, unpacks it into a scratch root and
# runs the installed programs, manual pages, completion, unit and udev rule from
# there, as a desk would get them.
#
#   scripts/install-test.sh [BUILD_DIR]     (default build/default, built if missing)
#
# The installed programs use the system's Qt and find their own data relative
# to their folder, so nothing is pointed at the scratch root but the programs.
set -euo pipefail
# shellcheck source=scripts/unit-command.sh
source "$(dirname "$0")/unit-command.sh"
cd "$(dirname "$0")/.."

build=${1:-build/default}
started=$(date +%s.%N)
if [ ! -x "$build/cli/quendrel-cli" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)"
fi

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$scratch"' EXIT
root=$scratch/root
fail() { echo "install test: $*" >&2; exit 1; }
step() { echo "--- $*"; }

step "package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/quendrel_*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || fail "Depends lacks the Qt libraries (shlibdeps)"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q 'postinst' || fail "no postinst"

step "lintian (errors and warnings fail; notes are listed)"
# Every tag at every level is shown; the hardening and strip tags are faults
# too, though lintian counts them as notes: the build hardens the programs as
# Debian builds its own (cmake/Hardening.cmake) and the package strips them as
# dh_strip does, and a change that undoes either must not pass unseen.
lintian --allow-root --pedantic --info --display-experimental --fail-on error,warning "$deb" \
  | tee "$scratch/lintian" || fail "lintian reports errors or warnings"
if grep -E 'hardening-no-|binary-has-unneeded-section' "$scratch/lintian"; then
  fail "the programs are no longer hardened or stripped as Debian builds them"
fi

step "unpack into $root"
dpkg -x "$deb" "$root"
bin=$root/usr/bin
share=$root/usr/share

step "hardening of the programs, as Debian builds them"
# Read from the programs themselves too, not only from lintian's notes:
# relocations read-only after an immediate binding (relro, bind-now), the
# fortified C library calls and the stack protector linked in, and no
# compiler notes left by the strip.
# (Each listing is read whole first: grep -q would end the pipe early.)
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  headers=$(readelf -lW "$program") dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program") sections=$(readelf -SW "$program")
  grep -q GNU_RELRO <<<"$headers" || fail "$name is not linked with -z relro"
  grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic" || fail "$name is not linked with -z now"
  grep -q '__[a-z_]*_chk@' <<<"$symbols" || fail "$name calls no fortified function"
  grep -q '__stack_chk_fail@' <<<"$symbols" || fail "$name has no stack protector"
  if grep -q '\.comment' <<<"$sections"; then fail "$name keeps its .comment section"; fi
done

step "desktop entry, icons, metainfo"
desktop=$share/applications/com.veldanor.Quendrel.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$share/metainfo/com.veldanor.Quendrel.metainfo.xml"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$bin/$exec_name" ] || fail "the menu entry starts $exec_name, which is not installed"
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  # A PNG's width and height are the two big-endian words after "IHDR".
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  if [ "$w" != "$size" ] || [ "$h" != "$size" ]; then fail "$png is ${w}x${h}"; fi
done

step "the installed programs"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QUENDREL_PROFILE
# Each output is read whole before grep -q: a grep that ends early would
# otherwise turn the program's next write into a reported broken pipe.
grep -q '^Usage: quendrel-cli' <<<"$("$bin/quendrel-cli" --help)" || fail "quendrel-cli --help"
grep -qx 'Quendrel 2\.[0-9][0-9]' <<<"$("$bin/quendrel-cli" --version)" || fail "quendrel-cli --version"
{ "$bin/quendrel-cli" --simulator status >"$scratch/status" && grep -q '^Firmware Ver.: ' "$scratch/status"; } || fail "status"
grep -qx "data folder: $share/quendrel" <<<"$("$bin/quendrel-cli" where)" || fail "the installed data folder is not found"
grep -q '^Usage: quendrel-sim' <<<"$("$bin/quendrel-sim" --help)" || fail "quendrel-sim --help"
# The window program's help needs no screen either, as on a console.
grep -q '^Usage: quendrel' <<<"$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$bin/quendrel" --help)" ||
  fail "quendrel --help without a display"

step "the installed window program reads the installed translations"
# With the profile's language set to Polish the window loads its translation
# from <prefix>/share/quendrel of the scratch root, and Qt's own beside it; a
# loaded translation stays mapped, so the process's map names the file read.
# A stop signal then ends it as a closed window does.
printf '[PATH]\nLANGUAGE=4\n' >"$scratch/polish.ini"
"$bin/quendrel" --profile "$scratch/polish.ini" 2>"$scratch/window.log" &
window=$!
for ((i = 0; i < 100; i++)); do
  grep -q '/quendrel_pl\.qm$' "/proc/$window/maps" 2>/dev/null && break
  sleep 0.1
done
maps=$(grep -o '/[^ ]*\.qm$' "/proc/$window/maps" 2>/dev/null | sort -u || true)
kill -TERM "$window"
wait "$window" || fail "the window's exit status after SIGTERM: $? ($(head -c 2000 "$scratch/window.log"))"
grep -qx "$share/quendrel/translations/quendrel_pl.qm" <<<"$maps" ||
  fail "the window did not read the installed Polish translation: ${maps:-none}"

step "manual pages"
for program in quendrel quendrel-cli quendrel-sim; do
  page=$share/man/man1/$program.1.gz
  # As lintian reads them: any warning of man or groff is a fault.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$program(1): $warnings"
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "$program(1) has no $section"
  done
  # Every option and command the installed program's help names is in its page.
  help=$("$bin/$program" --help)
  words=$(grep -o -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
  [ "$program" = quendrel-cli ] && words+=" $(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p' <<<"$help")"
  for word in $words; do
    grep -qF -- "$word" <<<"$text" || fail "$program(1) lacks $word"
  done
done

# The commands read their own options; each one their code takes must be in
# the help, and so in the page and in the completion (which reads the commands'
# synopses): an option added to a command without its synopsis fails here.
help=$("$bin/quendrel-cli" --help)
for option in $(grep -hv '^ *//' cli/commands/*.cpp | grep -o '"--[a-z][a-z0-9-]*' | tr -d '"' | sort -u); do
  grep -qF -- "$option" <<<"$help" || fail "quendrel-cli takes $option, which its help and page do not name"
done

step "bash completion"
completion=$share/bash-completion/completions/quendrel-cli
offered=$(bash -c 'source "$1"; COMP_WORDS=(quendrel-cli get --mode ""); COMP_CWORD=3; _quendrel_cli
                   echo "${COMPREPLY[*]}"; complete -p quendrel-cli' _ "$completion")
grep -qx 'append overwrite' <<<"$offered" || fail "completion of get --mode: $offered"
grep -q -- '-F _quendrel_cli quendrel-cli$' <<<"$offered" || fail "completion not registered"

step "udev rule: checked by udevadm test against recorded devices"
rules=$root/usr/lib/udev/rules.d/60-quendrel-cradle.rules
recorded=tests/udev
# udevadm test reads the rules from /etc/udev/rules.d (as well as the
# system's own): in a mount namespace of its own, that folder holds only ours,
# and umockdev stands in for the devices the machine does not have.
udev_test() { # RECORDING SYSPATH: the properties and log of the rules' run
  unshare -m sh -c 'mount --bind "$1" /etc/udev/rules.d && umockdev-run -d "$2" -- udevadm test "$3"' _ \
    "$(dirname "$rules")" "$recorded/$1.umockdev" "$2" 2>&1
}
if ! unshare -m true 2>/dev/null || ! command -v udevadm >/dev/null; then
  echo "(skipped: needs udevadm and a mount namespace)"
else
  cradle=$(udev_test cradle-acm /sys/class/tty/ttyACM0)
  grep -q '^ID_MM_DEVICE_IGNORE=1$' <<<"$cradle" || fail "ModemManager is not told to leave the cradle alone"
  grep -q '^TAGS=.*:uaccess:' <<<"$cradle" || fail "the desk user gets no access to the cradle"
  wants=$(sed -n 's/^SYSTEMD_USER_WANTS=//p' <<<"$cradle")
  [ "$wants" = 'quendrel-daemon@serial-by\x2did-usb\x2dSTMicroelectronics_Cradle_CR0001\x2dif00.service' ] ||
    fail "plugging the cradle in wants '$wants'"
  # The instance is bound to the device unit systemd makes of the stable name.
  instance=${wants#quendrel-daemon@}
  instance=${instance%.service}
  link=$(sed -n 's/^DEVLINKS=//p' <<<"$cradle" | tr ' ' '\n' | grep '^/dev/serial/by-id/')
  [ "dev-$instance.device" = "$(systemd-escape --path --suffix=device "$link")" ] ||
    fail "the unit binds to dev-$instance.device, the device is $(systemd-escape --path --suffix=device "$link")"
  dfu=$(udev_test cradle-dfu /sys/bus/usb/devices/1-2)
  grep -q 'MODE 0660' <<<"$dfu" && grep -q '^TAGS=.*:uaccess:' <<<"$dfu" || fail "the cradle in DFU mode is not granted"
  # Nothing of anyone else's: another USB-serial adapter and a keyboard with
  # a DFU interface are left as the system has them.
  for other in "serial-adapter /sys/class/tty/ttyUSB0" "dfu-keyboard /sys/bus/usb/devices/1-4"; do
    read -r name syspath <<<"$other"
    result=$(udev_test "$name" "$syspath")
    grep -q '60-quendrel-cradle.rules:[0-9]* \(MODE\|GROUP\|Running PROGRAM\)' <<<"$result" &&
      fail "the rule changes $name"
    grep -Eq '^(TAGS=.*:uaccess:|ID_MM_DEVICE_IGNORE=|SYSTEMD_USER_WANTS=)' <<<"$result" && fail "the rule grants $name"
  done
  echo "cradle 0483:5740 and 0483:df11 granted; $(basename "$link") starts $wants; an FTDI adapter and a DFU keyboard untouched"
fi

step "systemd user unit: verified, and the daemon it starts stops within its time-out"
unit=$root/usr/lib/systemd/user/quendrel-daemon@.service
# systemd looks a bare command up in /usr/bin and /usr/local/bin; here the
# scratch root's copy stands in for it.
mkdir -p "$scratch/units"
sed "s|^ExecStart=quendrel-cli |ExecStart=$bin/quendrel-cli |" "$unit" >"$scratch/units/quendrel-daemon@ttyUSB0.service"
# (It keeps state in its runtime folder: one of its own.)
mkdir -m 700 "$scratch/analyze"
XDG_RUNTIME_DIR=$scratch/analyze systemd-analyze --user --man=no verify "$scratch/units/quendrel-daemon@ttyUSB0.service"
security=$(XDG_RUNTIME_DIR=$scratch/analyze systemd-analyze --user --offline=yes security \
  "$scratch/units/quendrel-daemon@ttyUSB0.service" 2>&1)
exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$security")
echo "systemd-analyze security --user: exposure $exposure"
# The rating is made for system services: it counts a capability bounding set
# (about 2.5 of the figure), which a user manager's services never hold and
# which a user manager refuses to set (the unit would not start at all). The
# options a user unit can take are checked one by one.
for option in NoNewPrivileges= 'RestrictAddressFamilies=~AF_(INET|INET6)' MemoryDenyWriteExecute= LockPersonality= \
  'SystemCallFilter=~@privileged' 'RestrictNamespaces=~user' RestrictRealtime= RestrictSUIDSGID= UMask=; do
  grep -qF "✓ $option" <<<"$security" || fail "the unit's sandbox lacks $option"
done

mkdir -p "$scratch/terminal/C/DATA" "$scratch/collect"
head -c 32768 /dev/urandom | base64 -w 76 >"$scratch/terminal/C/DATA/SCAN.TXT"
coproc SIM { exec "$bin/quendrel-sim" --root="$scratch/terminal" --baud=115200 2>/dev/null; }
read -r device <&"${SIM[0]}"
instance=$(systemd-escape "${device#/dev/}")
# The unit's own command line, with the instance and home filled in as systemd does.
command=$(unit_command "$unit" "$HOME" "$device")
profile=$HOME/.config/quendrel/$instance.ini
mkdir -p "$(dirname "$profile")"
"$bin/quendrel-cli" --profile "$profile" daemon-setup --interval 10 --file 1='C:\DATA\SCAN.TXT' \
  --save-path "$scratch/collect" >/dev/null
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "something left files in the runtime folder before the daemon ran: $(ls -A "$XDG_RUNTIME_DIR")"
read -r -a argv <<<"$command"
argv[0]=$bin/${argv[0]}
# --verbose adds the status lines, which tell when the file is on its way.
: >"$scratch/daemon.log"
"${argv[@]}" --verbose 2>"$scratch/daemon.log" &
daemon=$!
# The first pass starts after the interval; stop the daemon in the middle of it.
for ((i = 0; i < 300; i++)); do
  grep -q 'Passing' "$scratch/daemon.log" && break
  sleep 0.1
done
grep -q 'Passing' "$scratch/daemon.log" || fail "the daemon did not start a pass: $(head -c 2000 "$scratch/daemon.log")"
sleep 1
kill -TERM "$daemon"
stop_began=$(date +%s.%N)
wait "$daemon" || fail "the daemon's exit status after SIGTERM: $?"
stop_took=$(awk -v a="$(date +%s.%N)" -v b="$stop_began" 'BEGIN { printf "%.1f", a - b }')
timeout=$(sed -n 's/^TimeoutStopSec=//p' "$unit")
echo "the daemon stopped $stop_took s after SIGTERM, mid-file (TimeoutStopSec=$timeout)"
awk -v t="$stop_took" -v limit="$timeout" 'BEGIN { exit !(t < limit) }' ||
  fail "the daemon took longer than the unit's stop time-out"
# A stop signal ends the file it was fetching at the current packet: the PC
# then has no file of that name or the whole one, never a part, and the daemon
# took its private folder with it.
if [ -e "$scratch/collect/SCAN.TXT" ]; then
  cmp -s "$scratch/terminal/C/DATA/SCAN.TXT" "$scratch/collect/SCAN.TXT" || fail "the daemon left a part of the file it was fetching"
fi
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "the daemon left its private folder behind"
kill "$SIM_PID" 2>/dev/null || true

step "a linger desk: the unit's daemon as a user with no seat, reaching the cradle through dialout"
# Another user must reach the programs and its own folder below the scratch root.
chmod 711 "$scratch"
scripts/install-test-linger.sh "$bin" "$unit" "$scratch/linger" || fail "the linger desk's daemon (above)"

echo "install test passed in $(awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { printf "%.1f", a - b }') s"
