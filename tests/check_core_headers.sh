#!/usr/bin/env bash
# Fails when a computation file (anything outside a ui/ folder and the Qt prompter) includes a
# Qt Widgets header.
src="$1"
hits=$(grep -rEn '#include *<(QtWidgets/|Q(Application|Widget|MainWindow|Dialog|MessageBox|FileDialog|Label|PushButton|ProgressBar|SplashScreen|Menu|Action|StatusBar|ToolBar|LineEdit|ComboBox|CheckBox|TableWidget|ListWidget)\b)' \
        "$src" --include='*.h' --include='*.cpp' | grep -v '/ui/' | grep -v 'platform/qt_prompter' )
if [ -n "$hits" ]; then
  echo "Window headers in computation code:"; echo "$hits"; exit 1
fi
echo "no window headers in computation code"
