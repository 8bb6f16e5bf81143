#!/usr/bin/env bash
# The README's test command on a fresh machine: a minimal Debian 12
# (debootstrap's minbase with git and ca-certificates, no locale), the
# checkout cloned into it, and scripts/test run there as root with a clean
# environment. It passes only when that command passes whole. When Debian's
# archive cannot be reached it says so in one line and skips (status 0).
#
# Usage: tests/fresh_machine.sh [CHECKOUT]     (default: this checkout)
# Needs root. The debootstrap base and the downloaded packages are kept in
# $TAVRO_FRESH_CACHE (default /var/cache/tavro-fresh-machine), so a second run
# on the same machine downloads nothing again; every run starts from a copy of
# the untouched base. The commits of the checkout are what is tested.
set -euo pipefail

checkout=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cache=${TAVRO_FRESH_CACHE:-/var/cache/tavro-fresh-machine}
suite=bookworm
say() { echo "fresh-machine: $*"; }

if [[ $(id -u) != 0 ]]; then
    say "needs root (debootstrap and chroot); run it as root"
    exit 1
fi

# The archive this machine installs from, so that the fresh machine gets the
# same packages.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
    head -1)
mirror=${mirror:-http://deb.debian.org/debian}
mirror_host=$(sed -E 's|^[a-z]+://([^/:]+).*|\1|' <<<"$mirror")
mirror_port=80
[[ $mirror == https://* ]] && mirror_port=443
if ! timeout 30 bash -c "exec 3<>/dev/tcp/$mirror_host/$mirror_port" 2>/dev/null; then
    say "skipped: Debian's archive ($mirror) cannot be reached"
    exit 0
fi

if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

started=$SECONDS
mkdir -p "$cache/archives"
base=$cache/base-$suite
if [[ ! -f $base/.complete ]]; then
    say "making the minimal Debian base once (kept in $base)"
    rm -rf "$base"
    if ! debootstrap --variant=minbase --include=git,ca-certificates \
        --cache-dir="$cache/archives" "$suite" "$base" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        if grep -qiE 'Failed getting release|Temporary failure|Could not resolve|unable to fetch' \
            "$cache/debootstrap.log"; then
            say "skipped: Debian's archive ($mirror) cannot be reached"
            exit 0
        fi
        tail -n 20 "$cache/debootstrap.log"
        say "FAILED: debootstrap (log: $cache/debootstrap.log)"
        exit 1
    fi
    touch "$base/.complete"
fi

root=$(mktemp -d "$cache/machine.XXXXXX")
mounted=()
mount_into() { # mount_into TARGET MOUNT-ARGUMENTS...
    local target=$root/$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

# Stops whatever still runs inside, unmounts everything in reverse order, and
# removes the machine, on every way out.
clean_up() {
    local status=$? process target
    for process in /proc/[0-9]*; do
        [[ $(readlink "$process/root" 2>/dev/null) == "$root" ]] && kill -KILL "${process#/proc/}" 2>/dev/null || true
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
        target=${mounted[i]}
        umount -R "$target" 2>/dev/null || umount -R -l "$target" 2>/dev/null || true
    done
    if findmnt -rn -o TARGET | grep -q "^$root"; then
        say "left $root in place: something is still mounted in it"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT TERM

cp -a "$base/." "$root/"
rm -f "$root/.complete"
# The machine's own package sources and settings for reaching them, as a
# fresh machine of this kind has; nothing else of this machine's.
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
    rm -f "$root/etc/apt/sources.list"
fi
apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$root/etc/apt/apt.conf.d/50archive" || true

mount_into proc -t proc proc
mount_into sys -t sysfs sys
mount_into dev --rbind /dev
mount --make-rslave "$root/dev"
mount_into dev/shm -t tmpfs tmpfs
mount_into tmp -t tmpfs tmpfs
mount_into var/cache/apt/archives --bind "$cache/archives"

git clone -q "$checkout" "$root/root/tavro"
# A command run inside, as root logging in with no locale would run it.
inside() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/tavro && $1"
}

say "running scripts/test on a minimal Debian 12, as root, no locale"
status=0
inside scripts/test || status=$?
elapsed=$((SECONDS - started))
if [[ $status != 0 ]]; then
    say "FAILED: scripts/test ended with status $status on the fresh machine (after ${elapsed} s)"
    exit 1
fi

# The other README command: with no desktop it sets up, says so and ends,
# in two lines of its own.
status=0
played=$(inside 'scripts/play' 2>&1) || status=$?
expected="tavro: setting up and building (the log goes to build/setup.log) ...
tavro: no display to show the board on (neither DISPLAY nor WAYLAND_DISPLAY is set); start Tavro from a desktop session"
if [[ $status != 1 || $played != "$expected" ]]; then
    say "FAILED: scripts/play without a desktop ended with status $status, saying:"
    echo "$played"
    exit 1
fi
say "passed: scripts/test passed whole on the fresh machine, and scripts/play spoke plainly, in $((SECONDS - started)) s"
