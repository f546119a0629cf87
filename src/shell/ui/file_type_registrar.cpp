/*
 * Returns a callable that registers the file type for the given program folder. The data home and
 * the tool runner are fetched anew at each call.
 */
#include "shell/ui/file_type_registrar.h"

#include <QApplication>

#include "shell/file_association.h"

namespace alt {

std::function<bool(bool)> makeFileTypeRegistrar(const std::filesystem::path& programFolder, Prompter& prompter) {
  // The folder is copied, but the prompter is captured by reference, so the prompter must outlive
  // the returned function.
  return [programFolder, &prompter](bool showErrors) {
    FileAssociation where{defaultDataHome(), programFolder / "altimara", processToolRunner()};
    return RegisterFileType(showErrors, prompter, where);
  };
}

}  // namespace alt
