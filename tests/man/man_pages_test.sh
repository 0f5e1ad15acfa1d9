#!/usr/bin/env bash
# Installs the build and reads its manual pages as the two formatters would:
# every installed program has a page in English and in Chinese, mandoc's
# lint and groff's warnings find nothing in any of them (each language's
# pages are read side by side, so that their references to each other
# resolve), and every option that `zelqua-query --help` names is described
# in both of its pages.
set -euo pipefail
build_dir="$1"
# shellcheck source=../res/package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../res/package.sh"
need_program mandoc groff col

install_build "$build_dir"
man_dir="$root/usr/share/man"

for language in en zh_CN; do
    pages="$root/pages/$language"
    mkdir -p "$pages"
    source_dir="$man_dir/man1"
    [[ "$language" == en ]] || source_dir="$man_dir/$language/man1"
    for program in "$root"/usr/bin/*; do
        name="$(basename "$program")"
        [[ -f "$source_dir/$name.1.gz" ]] || fail "$name has no $language manual page"
        gzip -dc "$source_dir/$name.1.gz" >"$pages/$name.1"
    done
    (cd "$pages" && mandoc -T lint -W style ./*.1) || fail "mandoc finds fault with the $language pages"
    for page in "$pages"/*.1; do
        warnings="$(groff -ww -k -t -z -mandoc -Tutf8 "$page" 2>&1)"
        [[ -z "$warnings" ]] || fail "groff warns about $page: $warnings"
    done
done

options="$("$root/usr/bin/zelqua-query" --help </dev/null | grep -Eo -- '--[a-z][a-z-]*' | sort -u || true)"
for option in $options; do
    for page in "$root"/pages/*/zelqua-query.1; do
        text="$(mandoc -T utf8 "$page" | col -b)"
        [[ "$text" == *"$option"* ]] || fail "$page does not describe $option"
    done
done
echo "man pages: complete and clean in both languages"
