#!/bin/sh
# Fails when a logic file (outside a ui/ folder) includes QtWidgets or QtPrintSupport.
src="$1"
bad=$(grep -rlE '#include *<(QtWidgets|QtPrintSupport|Q(Widget|Dialog|MessageBox|Main[A-Za-z]*|Mdi[A-Za-z]*|LineEdit|PushButton|Label|ComboBox|Application|Printer|PrintDialog|PrintPreview[A-Za-z]*|TableView|TableWidget|ListWidget))>' \
      "$src" --include='*.h' --include='*.cpp' | grep -v '/ui/' | grep -v "^$src/main.cpp$")
if [ -n "$bad" ]; then
    echo "logic files that include widgets:"; echo "$bad"; echo "0 passed, 1 failed"; exit 1
fi
echo "layers: 1 passed, 0 failed"
