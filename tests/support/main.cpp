#include "TestMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    return runTests<QApplication>(argc, argv);
}
