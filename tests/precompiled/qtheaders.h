#pragma once

#include <QtNetwork>
#include <QtTest>
#include <QtWidgets>
