#!/bin/sh
# Fails when two files define a class, struct or enum of the same name outside
# an anonymous namespace. All of them share one namespace, so the linker keeps
# one copy of the inline members of both and the other type runs with the
# wrong layout (a copy or a destructor on it corrupts memory).
src="$1"
names=$(find "$src" -name '*.h' -o -name '*.cpp' | sort | xargs awk '
    FNR == 1 { anon = 0 }
    /^namespace *\{/ { anon = 1; next }
    anon && /^\} *\/\/ *namespace *$/ { anon = 0; next }
    !anon && /^(class|struct|enum class|enum) +[A-Za-z_][A-Za-z0-9_]*/ && !/;[ \t]*$/ {
        line = $0
        sub(/^enum class +/, "", line); sub(/^(class|struct|enum) +/, "", line)
        # A nested type defined out of line (Outer::Private) is not a new name.
        if (line ~ /^[A-Za-z0-9_]+::/) next
        sub(/[^A-Za-z0-9_].*$/, "", line)
        print line "\t" FILENAME
    }')
dups=$(printf '%s\n' "$names" | cut -f1 | sort | uniq -d)
if [ -n "$dups" ]; then
    echo "types defined in more than one file:"
    for d in $dups; do printf '%s\n' "$names" | awk -F'\t' -v n="$d" '$1 == n { print "  " n ": " $2 }'; done
    echo "0 passed, 1 failed"; exit 1
fi
echo "one definition: 1 passed, 0 failed"
