# Sourced by the install tests: the systemd unit's command line as systemd
# runs it for one cradle.
#
#   unit_command UNIT_FILE HOME DEVICE   prints ExecStart with %h, %i and %I filled in
#
# The instance name is the device below /dev, escaped as systemd-escape does
# (%i); %I is the unescaped name, and %h the user's home folder.
unit_command() {
  local unit=$1 home=$2 device=${3#/dev/}
  local instance
  instance=$(systemd-escape "$device")
  sed -n 's/^ExecStart=//p' "$unit" | sed "s|%h|$home|g; s|%i|$instance|g; s|%I|$device|g"
}
