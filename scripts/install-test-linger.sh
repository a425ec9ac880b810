#!/usr/bin/env bash
# Part of the install test: the daemon of a linger desk. With linger a user's
# service manager runs while nobody is logged in, so no seat gives the udev
# rule's access (uaccess): the daemon reaches its cradle through the device's
# group, dialout, alone. This makes such a user, gives a simulated cradle's
# device to that group only and runs the installed unit's own command line as
# the user, with the group and without it; then, where the machine lets one
# run, the unit itself under a real service manager of that user, so that its
# sandbox is shown not to keep the daemon from collecting.
#
#   scripts/install-test-linger.sh BIN_DIR UNIT_FILE WORK_DIR
#
# Needs root (to make the user and hand out the device); says so and passes
# otherwise. WORK_DIR must not exist yet; its parents must let others pass.
set -euo pipefail
# shellcheck source=scripts/unit-command.sh
source "$(dirname "$0")/unit-command.sh"

bin=$1 unit=$2 work=$3
fail() { echo "linger test: $*" >&2; exit 1; }
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null || ! command -v setpriv >/dev/null; then
  echo "(skipped: needs root, useradd and setpriv to make a user whose only access is the group dialout)"
  exit 0
fi
began=$(date +%s.%N)

desk_user=quendrel-linger-$$
manager='' manager_cgroups=()
cleanup() {
  [ -z "$manager" ] || { kill -TERM "$manager" 2>/dev/null && wait "$manager" 2>/dev/null; } || true
  [ -z "${sim:-}" ] || kill "$sim" 2>/dev/null || true
  local group
  for group in "${manager_cgroups[@]}"; do find "$group" -depth -type d -exec rmdir {} + 2>/dev/null || true; done
  userdel "$desk_user" 2>/dev/null || true
}
trap cleanup EXIT

home=$work/home runtime=$work/runtime
mkdir -p "$work/terminal/C/DATA" "$home/collect" "$runtime"
if ! useradd --system --no-create-home --home-dir "$home" --gid nogroup --groups dialout \
  --shell /usr/sbin/nologin "$desk_user"; then
  echo "(skipped: no user could be made here)"
  exit 0
fi
chown -R "$desk_user:nogroup" "$home" "$runtime"
chmod 700 "$runtime"
head -c 16384 /dev/urandom | base64 -w 76 >"$work/terminal/C/DATA/SCAN.TXT"

# GROUPS COMMAND...: as the desk user, with its groups from /etc/group
# (--init-groups: dialout) or none (--clear-groups), and nothing of root's
# environment.
as_desk_user() {
  local groups=$1
  shift
  setpriv --reuid="$desk_user" --regid=nogroup "$groups" env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    PATH=/usr/bin:/bin "$@"
}

# The simulated cradle's device belongs to root and dialout, as a USB-serial
# port does: the user has no access of its own.
"$bin/quendrel-sim" --root="$work/terminal" >"$work/sim.out" 2>/dev/null &
sim=$!
for ((i = 0; i < 100; i++)); do
  device=$(head -n 1 "$work/sim.out")
  [ -n "$device" ] && break
  sleep 0.1
done
[ -n "$device" ] || fail "the simulated terminal did not start"
chown root:dialout "$device"
chmod 0660 "$device"

# The unit's own command line, with the instance and home filled in as systemd does.
instance=$(systemd-escape "${device#/dev/}")
read -r -a argv <<<"$(unit_command "$unit" "$home" "$device")"
argv[0]=$bin/${argv[0]}
profile=$home/.config/quendrel/$instance.ini
as_desk_user --init-groups mkdir -p "$(dirname "$profile")"
as_desk_user --init-groups "$bin/quendrel-cli" --profile "$profile" daemon-setup --interval 10 \
  --file 1='C:\DATA\SCAN.TXT' --save-path "$home/collect" >/dev/null

# In the group dialout: one pass collects the file.
as_desk_user --init-groups "${argv[@]}" --once 2>"$work/with-group.log" ||
  fail "the daemon of a user in dialout failed ($?): $(head -c 2000 "$work/with-group.log")"
cmp -s "$work/terminal/C/DATA/SCAN.TXT" "$home/collect/SCAN.TXT" || fail "the daemon of a user in dialout collected nothing"

# Outside it: the daemon says that this user may not open the port, and ends
# with a status the unit does not start it again for.
status=0
as_desk_user --clear-groups timeout 60 "${argv[@]}" 2>"$work/without-group.log" || status=$?
grep -q 'Permission denied' "$work/without-group.log" && grep -q 'dialout' "$work/without-group.log" ||
  fail "without dialout the daemon does not say why: $(head -c 2000 "$work/without-group.log")"
prevent=$(sed -n 's/^RestartPreventExitStatus=//p' "$unit")
[ "$status" != 0 ] && grep -qw -- "$status" <<<"$prevent" ||
  fail "without dialout the daemon ends with $status, which the unit restarts on (it keeps $prevent)"
echo "in dialout the unit's daemon collects; outside it, it ends with $status, which the unit does not restart"

# A real service manager for the user. systemd starts as a user manager only
# where the machine was booted with it (/run/systemd/system exists) and in a
# control group the user may write: a mount namespace of its own shows the
# first to it alone, and a group of its own below this process's gives the
# second. Containers without either skip, saying which.
manager_skip() {
  echo "(user service manager skipped: $*)"
  exit 0
}
[ -x /lib/systemd/systemd ] || manager_skip "no /lib/systemd/systemd"
[ -d /run/systemd ] && unshare -m true 2>/dev/null || manager_skip "no /run/systemd or no mount namespace"
# The hierarchies systemd tracks its units in: the unified one, and in a
# hybrid layout also the named v1 one.
while IFS=: read -r _ controllers path; do
  case $controllers in
  '') base=/sys/fs/cgroup && [ -d /sys/fs/cgroup/unified ] && base=/sys/fs/cgroup/unified ;;
  name=systemd) base=/sys/fs/cgroup/systemd ;;
  *) continue ;;
  esac
  group=$base${path%/}/$desk_user
  mkdir "$group" 2>/dev/null && chown -R "$desk_user" "$group" && manager_cgroups+=("$group")
done </proc/self/cgroup
[ ${#manager_cgroups[@]} -gt 0 ] || manager_skip "no control group could be made for the user"

# The installed unit with its sandbox as it is. Only the device binding goes:
# a pseudo-terminal has no device unit without udev, and binding to one that
# systemd never saw fails the start. Its output goes to a file (there is no
# journal here).
mkdir -p "$runtime/systemd/user/quendrel-daemon@.service.d"
sed -e "s|^ExecStart=quendrel-cli |ExecStart=$bin/quendrel-cli |" -e '/^BindsTo=dev-/d' -e '/^After=dev-/d' "$unit" \
  >"$runtime/systemd/user/quendrel-daemon@.service"
printf '[Service]\nStandardOutput=append:%s\nStandardError=append:%s\n' "$work/unit.log" "$work/unit.log" \
  >"$runtime/systemd/user/quendrel-daemon@.service.d/log.conf"
: >"$work/unit.log"
chown -R "$desk_user" "$runtime/systemd" "$work/unit.log"
# A pass a second after the start instead of ten.
as_desk_user --init-groups sed -i 's/^TimeInterval=.*/TimeInterval=1/' "$profile"
rm -f "$home/collect/SCAN.TXT"

export DESK_USER=$desk_user DESK_HOME=$home DESK_RUNTIME=$runtime
unshare -m sh -c '
  mount -t tmpfs -o mode=755 tmpfs /run/systemd && mkdir /run/systemd/system || exit 97
  for group in "$@"; do echo $$ >"$group/cgroup.procs" || exit 98; done
  exec setpriv --reuid="$DESK_USER" --regid=nogroup --init-groups env -i HOME="$DESK_HOME" \
    XDG_RUNTIME_DIR="$DESK_RUNTIME" PATH=/usr/bin:/bin /lib/systemd/systemd --user' \
  _ "${manager_cgroups[@]}" >"$work/manager.log" 2>&1 &
manager=$!
# systemctl sees the manager from inside its mount namespace.
user_systemctl() { nsenter -m -t "$manager" setpriv --reuid="$desk_user" --regid=nogroup --init-groups \
  env -i XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin systemctl --user "$@"; }
state=
for ((i = 0; i < 100; i++)); do
  kill -0 "$manager" 2>/dev/null || break
  state=$(user_systemctl is-system-running 2>/dev/null || true)
  case $state in running | degraded) break ;; esac
  sleep 0.1
done
case $state in
running | degraded) ;;
*) manager_skip "systemd --user did not come up ($state): $(tail -c 1000 "$work/manager.log")" ;;
esac

service=quendrel-daemon@$instance.service
show() { user_systemctl show "$service" -p "$1" --value; }
user_systemctl start "$service"
for ((i = 0; i < 300; i++)); do
  [ -e "$home/collect/SCAN.TXT" ] && break
  sleep 0.1
done
cmp -s "$work/terminal/C/DATA/SCAN.TXT" "$home/collect/SCAN.TXT" ||
  fail "the sandboxed unit collected nothing ($(show ActiveState), status $(show ExecMainStatus)): $(head -c 2000 "$work/unit.log")"
# The desk, asked as that user, sees the unit running and its daemon's state.
desk=$(nsenter -m -t "$manager" setpriv --reuid="$desk_user" --regid=nogroup --init-groups \
  env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin "$bin/quendrel-cli" desk)
grep -qx "  unit $service: active" <<<"$desk" && grep -q '^  terminal: firmware [0-9.]*, C: [0-9]* bytes free' <<<"$desk" ||
  fail "the desk does not show the running unit and its terminal: $desk"
user_systemctl stop "$service"
[ "$(show Result)" = success ] || fail "the unit stopped with $(show Result): $(head -c 2000 "$work/unit.log")"

# The device taken from the group: the unit fails once and stays failed.
chown root:root "$device"
: >"$work/unit.log"
user_systemctl start "$service" || true
for ((i = 0; i < 100; i++)); do
  [ "$(show ActiveState)" = failed ] && break
  sleep 0.1
done
[ "$(show ActiveState)" = failed ] && [ "$(show NRestarts)" = 0 ] ||
  fail "a port the user may not open leaves the unit $(show ActiveState)/$(show SubState) after $(show NRestarts) restarts"
grep -q 'Permission denied' "$work/unit.log" || fail "the unit's log does not say why: $(head -c 2000 "$work/unit.log")"
echo "under systemd --user the sandboxed unit collects, shows in the desk and stops cleanly; without access it" \
  "fails with status $(show ExecMainStatus), not restarted"
echo "linger test took $(awk -v a="$(date +%s.%N)" -v b="$began" 'BEGIN { printf "%.1f", a - b }') s"
