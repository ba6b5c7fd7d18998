// A shared library that is no plug-in: it exports no entry a host could call.
extern "C" int notAPlugin()
{
    return 0;
}
