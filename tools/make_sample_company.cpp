#include "tools/sample/Sample.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "make-sample-company: not built yet\n";
    return 1;
}
