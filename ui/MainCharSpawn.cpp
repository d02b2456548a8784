/*
 * Gives the held character back to its pool on disposal; holding none is allowed.
 */
#include "ui/MainCharSpawn.h"

#include "ui/MainCharInPopup.h"

void MainCharSpawn::OnDisposed() {
    ReturnMainCharToPool(MainChar.Get());
}
