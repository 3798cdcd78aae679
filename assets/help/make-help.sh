#!/usr/bin/env bash
# Compiles the contacts book's help, tolvane.chm, from the HTML pages beside this script with
# chmcmd (package fp-utils). The sources are kept in UTF-8; the help file is a Chinese (PRC)
# one, so the pages, contents and index go into it in GBK, as help viewers expect of that
# language.
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pages"

to_gbk() {
  sed -e 's/charset=utf-8/charset=gb2312/' "$1" | iconv -f UTF-8 -t GBK > "$2"
}

# Help viewers that break lines only at blanks (xchm among them) would run a Chinese paragraph
# off the right edge: a blank after each punctuation mark inside a sentence lets it wrap there.
breakable() {
  sed -e 's/\([，。、；：！？]\)\([^ <]\)/\1 \2/g' "$1"
}

for page in pages/*.html; do
  breakable "$page" > "$work/$page.utf8"
  to_gbk "$work/$page.utf8" "$work/$page"
  rm "$work/$page.utf8"
done
for file in toc.hhc index.hhk; do
  to_gbk "$file" "$work/$file"
done
cp pages/style.css "$work/pages/"
iconv -f UTF-8 -t GBK tolvane.hhp > "$work/tolvane.hhp"

if ! (cd "$work" && chmcmd --no-html-scan tolvane.hhp >"$work/chmcmd.log" 2>&1) || [ ! -s "$work/tolvane.chm" ]; then
  cat "$work/chmcmd.log" >&2
  exit 1
fi
cp "$work/tolvane.chm" tolvane.chm
echo "made tolvane.chm ($(stat -c %s tolvane.chm) bytes)"
