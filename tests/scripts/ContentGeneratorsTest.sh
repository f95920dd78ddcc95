#!/bin/sh
# ContentGeneratorsTest.sh SOURCE WORK: every generated file under content/ is what its generator writes. A copy of
# content/ is written again by every generator (content/*/make_*.py, in name order, as a developer runs them) and
# must come out the same as the checkout: a file edited by hand beside its generator, or two generators that undo
# each other, fail here rather than in the next developer's run.
set -eu
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cp -R "$source/content" "$work/content"
for generator in "$work"/content/*/make_*.py; do
    if ! PYTHONDONTWRITEBYTECODE=1 python3 "$generator" >"$work/generator.out" 2>&1; then
        echo "FAIL: $generator"
        cat "$work/generator.out"
        exit 1
    fi
done
if ! diff -r -q -x __pycache__ "$source/content" "$work/content"; then
    echo "FAIL: the generators' output differs from the checkout (run them and commit what they write)"
    exit 1
fi
echo "every generated file is its generator's"
